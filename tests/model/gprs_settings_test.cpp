/*
 * Takes GprsSettings along its two routes: to the [GPRS] file section and back, and to the text
 * form and back. Most tests start from sample(), whose values differ from the defaults in nearly
 * every field, and compare field by field with expectSame(). The two routes treat a number that
 * does not fit differently: a restore falls back to the default, while FromForm keeps what the
 * field held. The last test chains both routes through the address boxes, as the page does.
 */
#include "model/gprs_settings.h"

#include <gtest/gtest.h>

#include "model/config_keys.h"
#include "platform/ip_box.h"
#include "support/qt_print.h"
#include "support/temp_config_file.h"

namespace talvo {
namespace {

class GprsFileTest : public testing::Test {
 protected:
  void put(const QByteArray& bytes) { file_.put(bytes); }
  QByteArray file() const { return file_.bytes(); }

  // GoogleTest builds a new fixture for each test, so no test sees the file of another.
  test::TempConfigFile file_;
};

// Values picked to strain the text forms: a password with "=", ";" and a space, a negative retry
// time, the largest 16-bit time-out, a port above 65535 and a password with a non-ASCII letter.
GprsSettings sample() {
  GprsSettings s;
  s.ApnServer = QStringLiteral("internet.example");
  s.ApnPassword = QStringLiteral("p=a;s s");
  s.ApnUser = QStringLiteral("usuario");
  s.ApnRetries = 3;
  s.ApnRetryTime = -1;
  s.ApnTimeOut = 32767;
  s.AlwaysConnected = -1;
  s.Enabled = -1;
  s.ServerIp = QStringLiteral("192.168.1.10");
  s.ServerPort = 70000;
  s.ServerTimeOut = 0;
  s.FtpIp = QStringLiteral("0");
  s.FtpPath = QStringLiteral("/datos/talvo");
  s.FtpUser = QStringLiteral("ftp");
  s.FtpPassword = QString::fromUtf8("contraseña");
  s.FtpRetries = 99;
  s.FtpRetryTime = 9999;
  return s;
}

// Compares one field at a time, so a failure names the field. A field added to GprsSettings needs
// a line here, or the round trips will not notice its loss.
void expectSame(const GprsSettings& a, const GprsSettings& b) {
  EXPECT_EQ(a.ApnServer, b.ApnServer);
  EXPECT_EQ(a.ApnPassword, b.ApnPassword);
  EXPECT_EQ(a.ApnUser, b.ApnUser);
  EXPECT_EQ(a.ApnRetries, b.ApnRetries);
  EXPECT_EQ(a.ApnRetryTime, b.ApnRetryTime);
  EXPECT_EQ(a.ApnTimeOut, b.ApnTimeOut);
  EXPECT_EQ(a.AlwaysConnected, b.AlwaysConnected);
  EXPECT_EQ(a.Enabled, b.Enabled);
  EXPECT_EQ(a.ServerIp, b.ServerIp);
  EXPECT_EQ(a.ServerPort, b.ServerPort);
  EXPECT_EQ(a.ServerTimeOut, b.ServerTimeOut);
  EXPECT_EQ(a.FtpIp, b.FtpIp);
  EXPECT_EQ(a.FtpPath, b.FtpPath);
  EXPECT_EQ(a.FtpUser, b.FtpUser);
  EXPECT_EQ(a.FtpPassword, b.FtpPassword);
  EXPECT_EQ(a.FtpRetries, b.FtpRetries);
  EXPECT_EQ(a.FtpRetryTime, b.FtpRetryTime);
}

TEST(GprsSettings, DefaultsAsShown) {
  GprsSettings s = sample();
  // Clear has to undo every value of sample(), so the form must show the defaults and nothing of
  // the old settings.
  s.Clear();
  const GprsForm f = s.ToForm();
  EXPECT_EQ(QStringList({f.ApnRetries, f.ApnRetryTime, f.ApnTimeOut, f.ServerPort,
                         f.ServerTimeOut, f.FtpRetries, f.FtpRetryTime}),
            QStringList({"10", "60", "120", "0", "300", "10", "60"}));
  EXPECT_FALSE(f.AlwaysConnected);
  EXPECT_FALSE(f.Enabled);
  EXPECT_EQ(f.ServerIp, "0");
  EXPECT_EQ(f.FtpIp, "0");
  for (const QString& t : {f.ApnServer, f.ApnPassword, f.ApnUser, f.FtpPath, f.FtpUser,
                           f.FtpPassword})
    EXPECT_TRUE(t.isEmpty());
}

// No Clear is called: a newly constructed record already holds the defaults. Numbers of 0 or more
// are filed with a leading space, but the address "0" is text and gets none.
TEST_F(GprsFileTest, DefaultsSaveAsTheFileHoldsThem) {
  GprsSettings().SaveSection();
  EXPECT_EQ(file(),
            "[GPRS]\r\nAPN_SERVER=\r\nAPN_PASS=\r\nAPN_USER=\r\nAPN_RETRIES= 10\r\n"
            "APN_RETIME= 60\r\nAPN_TIMEOUT= 120\r\nSERVER_IP=0\r\nSERVER_PORT= 0\r\n"
            "SERVER_TIMEOUT= 300\r\nALWAYS_CON=False\r\nENABLED=False\r\nFTP_IP=0\r\n"
            "FTP_PATH=\r\nFTP_USER=\r\nFTP_PASS=\r\nFTP_RETRIES= 10\r\nFTP_RETIME= 60\r\n");
}

TEST_F(GprsFileTest, SectionRoundTrip) {
  const GprsSettings saved = sample();
  saved.SaveSection();
  EXPECT_TRUE(file().contains("APN_RETIME=-1\r\n"));
  EXPECT_TRUE(file().contains("ALWAYS_CON=True\r\nENABLED=True\r\n"));
  // The literal is split because a hex escape takes every hex digit that follows, and the "a"
  // would become part of it.
  EXPECT_TRUE(file().contains("FTP_PASS=contrase\xf1" "a\r\n"));  // as typed, Windows-1252
  GprsSettings read;
  // A value that is neither the default nor the saved one, to show that the restore overwrites it.
  read.ServerIp = QStringLiteral("stale");
  read.RestoreSection();
  expectSame(read, saved);
}

TEST_F(GprsFileTest, RestoreOfMissingAndUnfitValues) {
  put("[General]\r\nVERSION=KTV640\r\n");
  GprsSettings s = sample();
  s.RestoreSection();
  EXPECT_EQ(s.ApnRetries, 0);  // a missing key reads 0, not the default
  EXPECT_EQ(s.ServerTimeOut, 0);
  EXPECT_EQ(s.FtpRetryTime, 0);
  EXPECT_EQ(s.ServerPort, 0);
  EXPECT_TRUE(s.ServerIp.isEmpty());
  EXPECT_TRUE(s.ApnPassword.isEmpty());
  EXPECT_EQ(s.Enabled, 0);
  EXPECT_EQ(s.AlwaysConnected, 0);

  put("[GPRS]\r\nENABLED=true\r\nALWAYS_CON=True\r\nAPN_RETRIES=99999\r\nAPN_RETIME=2.5\r\n"
      "SERVER_PORT=3000000000\r\nSERVER_TIMEOUT=&H10\r\nFTP_RETRIES=x\r\nFTP_IP=abc\r\n");
  // The record holds 0 retries from the first restore, so the 10 checked below can come only from
  // defaults put in before the keys are read.
  s.RestoreSection();
  EXPECT_EQ(s.Enabled, 0);  // only the exact "True"
  EXPECT_EQ(s.AlwaysConnected, -1);
  EXPECT_EQ(s.ApnRetries, 10);  // does not fit: the default stays, the rest is read
  EXPECT_EQ(s.ApnRetryTime, 2);
  // 3000000000 is above the 32-bit limit of 2147483647, so the port stays at its default, which is
  // 0.
  EXPECT_EQ(s.ServerPort, 0);
  EXPECT_EQ(s.ServerTimeOut, 16);
  // Text without a number reads as 0 and replaces the default 10; only a number out of range is
  // skipped.
  EXPECT_EQ(s.FtpRetries, 0);
  EXPECT_EQ(s.FtpIp, "abc");
}

// One text goes into a 16-bit and a 32-bit field. "99999" leaves the retries at 7 but sets the
// port, "1e10" fits neither, and "12abc" gives 12 because reading stops at the first character
// that is no part of a number.
TEST(GprsSettings, StoreTakesTheLeadingNumberHalvesToEven) {
  struct Case {
    const char* text;
    int16_t retries;  // from a field that held 7
    int32_t port;     // from a field that held 7
  } cases[] = {
      {"1.5", 2, 2},   {"2.5", 2, 2},        {"", 0, 0},          {"abc", 0, 0},
      {"12abc", 12, 12}, {"99999", 7, 99999}, {"-32768", -32768, -32768},
      {"1e10", 7, 7},
  };
  for (const Case& c : cases) {
    GprsSettings s;
    // 7 is not the default of either field, so a kept 7 shows that FromForm leaves the old value
    // and does not go back to the default.
    s.ApnRetries = 7;
    s.ServerPort = 7;
    GprsForm f = s.ToForm();
    f.ApnRetries = QString::fromLatin1(c.text);
    f.ServerPort = QString::fromLatin1(c.text);
    s.FromForm(f);
    EXPECT_EQ(s.ApnRetries, c.retries) << c.text;
    EXPECT_EQ(s.ServerPort, c.port) << c.text;
  }
}

TEST(GprsSettings, FormRoundTripKeepsEverything) {
  const GprsSettings s = sample();
  GprsSettings back;
  back.FromForm(s.ToForm());
  expectSame(back, s);
  GprsForm f = s.ToForm();
  EXPECT_EQ(f.ApnRetryTime, "-1");
  EXPECT_TRUE(f.Enabled);
  // Turning the flag off in the form must write 0 over the -1 that `back` still holds from the
  // first pass.
  f.Enabled = false;
  back.FromForm(f);
  EXPECT_EQ(back.Enabled, 0);
}

// "0" in the address boxes survives the page's LoadData, StoreData and
// SaveConf as "0".
TEST_F(GprsFileTest, ZeroAddressSurvivesTheBoxesAndTheFile) {
  GprsSettings s;
  IpBox server, ftp;
  // The second round starts from what the file gave back, so a "0" that changed its form on the
  // way would be caught when shown again.
  for (int round = 0; round < 2; ++round) {
    GprsForm f = s.ToForm();  // LoadData
    server.setText(f.ServerIp);
    ftp.setText(f.FtpIp);
    f.ServerIp = server.text();  // StoreData
    f.FtpIp = ftp.text();
    s.FromForm(f);
    s.SaveSection();  // SaveConf
    s.RestoreSection();
  }
  EXPECT_EQ(s.ServerIp, "0");
  EXPECT_EQ(s.FtpIp, "0");
  EXPECT_TRUE(file().contains("SERVER_IP=0\r\n"));
  EXPECT_TRUE(file().contains("FTP_IP=0\r\n"));
}

}  // namespace
}  // namespace talvo
