#pragma once
// How the unit uses GPRS: the access point, the server it connects to and
// the FTP server. The record of the configuration model, its defaults and
// its file section, and the texts its page shows.
#include <QString>
#include <cstdint>

namespace talvo {

// What the GPRS page's boxes hold: the texts as shown, the numbers as the
// user typed them, the two ticks.
struct GprsForm {
  QString ApnServer, ApnPassword, ApnUser;
  QString ApnRetries, ApnRetryTime, ApnTimeOut;
  bool AlwaysConnected = false;
  bool Enabled = false;
  QString ServerIp, ServerPort, ServerTimeOut;
  QString FtpIp, FtpPath, FtpUser, FtpPassword;
  QString FtpRetries, FtpRetryTime;
};

struct GprsSettings {
  QString ApnServer;
  QString ApnPassword;  // kept as typed (the file and the unit need it so); the page masks it
  QString ApnUser;
  int16_t ApnRetries = 10;     // connection retries
  int16_t ApnRetryTime = 60;   // seconds between retries
  int16_t ApnTimeOut = 120;    // disconnection time-out, seconds
  int16_t AlwaysConnected = 0; // -1: keep the connection permanently
  int16_t Enabled = 0;         // -1: GPRS communication enabled
  QString ServerIp = QStringLiteral("0");  // dotted text, passed through as it is
  int32_t ServerPort = 0;
  int16_t ServerTimeOut = 300;  // seconds
  QString FtpIp = QStringLiteral("0");
  QString FtpPath;
  QString FtpUser;
  QString FtpPassword;
  int16_t FtpRetries = 10;
  int16_t FtpRetryTime = 60;  // seconds

  // The defaults above.
  void Clear() { *this = GprsSettings{}; }

  // Section "GPRS" of the configuration file (ConfigFilePath), seventeen
  // keys: numbers in the number-to-text form (" 60"), Booleans "True" or
  // "False", texts as they are.
  void SaveSection() const;
  // Clear, then the seventeen keys: a missing key gives an empty text, 0 or
  // false (not the default); a number that does not fit its field leaves
  // the default; a Boolean is true only for exactly "True".
  void RestoreSection();

  // The page's LoadData: texts unchanged, numbers as plain decimal text
  // without the leading blank.
  GprsForm ToForm() const;
  // The page's StoreData: texts as typed; each number the leading number of
  // its text, halves to even (0 when the text has none); a number that does
  // not fit its field keeps the field's value.
  void FromForm(const GprsForm& form);
};

}  // namespace talvo
