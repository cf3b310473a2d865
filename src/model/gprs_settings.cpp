/*
 * Files the GPRS settings and carries them to and from the page's form, all driven by one table.
 * Each row ties a key to a record field and a form field; the four methods walk the rows and act
 * on whichever record pointer is set. A new setting therefore needs a row here besides its fields
 * in both structs, and the row order is the order in which the keys are written.
 */
#include "model/gprs_settings.h"

#include "model/config_keys.h"
#include "platform/values.h"

namespace talvo {
namespace {

using G = GprsSettings;
using F = GprsForm;

// One field: its key, where it lives in the record and in the form. Exactly
// one of the record pointers is set; flag marks a Boolean.
struct Field {
  const char* key;
  QString G::*text;
  int16_t G::*int16;
  int32_t G::*int32;
  // Has the same pointer type as int16, so only the member it is stored in tells a Boolean from a
  // number. Rows that set it use formFlag and leave formText null.
  int16_t G::*flag;
  QString F::*formText;
  bool F::*formFlag;
};

// This and the next three builders fill Field by position and null the pointers that do not apply,
// because the loops test them to choose the conversion. Reordering the members of Field means
// reordering these lists.
Field text(const char* key, QString G::*r, QString F::*f) {
  return {key, r, nullptr, nullptr, nullptr, f, nullptr};
}
Field int16(const char* key, int16_t G::*r, QString F::*f) {
  return {key, nullptr, r, nullptr, nullptr, f, nullptr};
}
Field int32(const char* key, int32_t G::*r, QString F::*f) {
  return {key, nullptr, nullptr, r, nullptr, f, nullptr};
}
Field flag(const char* key, int16_t G::*r, bool F::*f) {
  return {key, nullptr, nullptr, nullptr, r, nullptr, f};
}

// In the order of the file.
const Field kFields[] = {
    text("APN_SERVER", &G::ApnServer, &F::ApnServer),
    text("APN_PASS", &G::ApnPassword, &F::ApnPassword),
    text("APN_USER", &G::ApnUser, &F::ApnUser),
    int16("APN_RETRIES", &G::ApnRetries, &F::ApnRetries),
    int16("APN_RETIME", &G::ApnRetryTime, &F::ApnRetryTime),
    int16("APN_TIMEOUT", &G::ApnTimeOut, &F::ApnTimeOut),
    text("SERVER_IP", &G::ServerIp, &F::ServerIp),
    int32("SERVER_PORT", &G::ServerPort, &F::ServerPort),
    int16("SERVER_TIMEOUT", &G::ServerTimeOut, &F::ServerTimeOut),
    flag("ALWAYS_CON", &G::AlwaysConnected, &F::AlwaysConnected),
    flag("ENABLED", &G::Enabled, &F::Enabled),
    text("FTP_IP", &G::FtpIp, &F::FtpIp),
    text("FTP_PATH", &G::FtpPath, &F::FtpPath),
    text("FTP_USER", &G::FtpUser, &F::FtpUser),
    text("FTP_PASS", &G::FtpPassword, &F::FtpPassword),
    int16("FTP_RETRIES", &G::FtpRetries, &F::FtpRetries),
    int16("FTP_RETIME", &G::FtpRetryTime, &F::FtpRetryTime),
};

const QString kSection = QStringLiteral("GPRS");

}  // namespace

void GprsSettings::SaveSection() const {
  IniBatch batch(ConfigFilePath());
  for (const Field& f : kFields) {
    const QString key = QString::fromLatin1(f.key);
    if (f.text) WriteIni(kSection, key, this->*f.text);
    if (f.int16) WriteIni(kSection, key, numText(this->*f.int16));
    if (f.int32) WriteIni(kSection, key, numText(this->*f.int32));
    if (f.flag) WriteIni(kSection, key, BoolToText(this->*f.flag));
  }
}

void GprsSettings::RestoreSection() {
  // Gives a misfitting number its default to fall back on: an APN_RETRIES of 40000 exceeds 16 bits
  // and leaves 10, not the value held before.
  Clear();
  IniBatch batch(ConfigFilePath());
  for (const Field& f : kFields) {
    const QString key = QString::fromLatin1(f.key);
    if (f.text) this->*f.text = ReadIni(kSection, key);
    if (f.int16) readInt16(kSection, key, this->*f.int16);
    if (f.int32) readInt32(kSection, key, this->*f.int32);
    if (f.flag) readBool(kSection, key, this->*f.flag);
  }
}

GprsForm GprsSettings::ToForm() const {
  GprsForm form;
  for (const Field& f : kFields) {
    if (f.text) form.*f.formText = this->*f.text;
    // QString::number instead of numText, so the box shows "60" and not " 60".
    if (f.int16) form.*f.formText = QString::number(this->*f.int16);
    if (f.int32) form.*f.formText = QString::number(this->*f.int32);
    // Only -1 ticks the box; a 1 in the record would show unticked and come back through FromForm
    // as 0.
    if (f.flag) form.*f.formFlag = this->*f.flag == -1;
  }
  return form;
}

void GprsSettings::FromForm(const GprsForm& form) {
  for (const Field& f : kFields) {
    if (f.text) this->*f.text = form.*f.formText;
    // "40000" is above 32767, so toInt16 yields nothing and the old value stays. An empty box
    // reads as 0, which fits and is stored.
    if (f.int16)
      if (const auto v = toInt16(Val(form.*f.formText))) this->*f.int16 = *v;
    if (f.int32)
      if (const auto v = toInt32(Val(form.*f.formText))) this->*f.int32 = *v;
    if (f.flag) this->*f.flag = form.*f.formFlag ? -1 : 0;
  }
}

}  // namespace talvo
