// The device information read: the unit's numbered stream of key and value
// lines into DeviceInfo and its view.
#include "link/device_info.h"

#include <algorithm>
#include <optional>

#include "link/comms.h"
#include "link/reply_values.h"
#include "shell/app_context.h"

namespace talvo {
namespace {

// TxSer repeats an unanswered command itself, so with a reply time above 0 a silent unit gets up
// to 3 x 4 = 12 sends.
constexpr int kInfoRequests = 3;

struct InfoKeyEntry {
  const char16_t* key;
  InfoField field;
};

// Keys compare exactly: case matters.
constexpr InfoKeyEntry kInfoKeys[] = {
    {u"VERSION", InfoField::Version},  {u"FEATURES", InfoField::Features},
    {u"SERIAL", InfoField::Serial},    {u"VBAT", InfoField::BatteryVolts},
    {u"RSSI", InfoField::SignalLevel}, {u"LOG.SIZE", InfoField::LogSize},
    {u"LOG.USE", InfoField::LogUsed},
};

std::optional<InfoField> fieldOfKey(const QString& key) {
  for (const InfoKeyEntry& e : kInfoKeys)
    if (key == QStringView(e.key)) return e.field;
  return std::nullopt;
}

void store(DeviceInfo& info, InfoField field, const QString& value) {
  switch (field) {
    case InfoField::Version:
      reply::storeSingle(info.Version, value);
      break;
    case InfoField::Features:
      reply::storeMask(info.Features.Mask, value);
      break;
    case InfoField::Serial:
      info.Serial = value;
      break;
    case InfoField::BatteryVolts:
      reply::storeSingle(info.BatteryVolts, value);
      break;
    case InfoField::SignalLevel:
      reply::storeMask(info.SignalLevel, value);
      break;
    case InfoField::LogSize:
      reply::storeDouble(info.LogSize, value);
      break;
    case InfoField::LogUsed:
      reply::storeDouble(info.LogUsed, value);
      break;
  }
}

}  // namespace

QString InfoText(const DeviceInfo& info, InfoField field) {
  switch (field) {
    case InfoField::Version:
      return numTextSingle(info.Version / 100.0f);
    case InfoField::Serial:
      return info.Serial;
    case InfoField::BatteryVolts:
      return numTextSingle(info.BatteryVolts) + u'V';
    case InfoField::LogSize:
      return numTextDouble(info.LogSize) + QStringLiteral(" Registros");
    case InfoField::LogUsed:
      return numTextDouble(info.LogUsed) + QStringLiteral(" Registros");
    case InfoField::Features:
    case InfoField::SignalLevel:
      break;
  }
  return {};
}

int SignalBarValue(int16_t level) { return std::clamp<int>(level, 0, 32); }

bool Comms::ReadInfo() {
  // TxSer leaves RxBuf alone while the port is closed, so an old "#BB" frame could otherwise be
  // parsed as a new stream.
  if (!PortOpen()) return false;
  for (int request = 0; request < kInfoRequests; ++request) {
    ExpectedLine = 0;
    TxSer(QStringLiteral("#44"), replyTimeOut_);
    if (!RxBuf.startsWith(u"#BB")) continue;
    bool lastGood = false;
    // The stream ends at its end marker, at silence or at a bad frame.
    while (!RxBuf.isEmpty() && RxBuf != u"#BB") {
      lastGood = ParseInfoLine();
      if (!lastGood) break;
      RxSer(replyTimeOut_);
    }
    if (lastGood) break;
  }
  return false;
}

// Takes one line apart by position and comma: "#BB002SERIAL,1234" gives number 2 from the three
// characters after the code, key "SERIAL" from the rest of field 1 and value "1234" from field 2.
// False means the stream can't be followed further.
bool Comms::ParseInfoLine() {
  if (!RxBuf.startsWith(u"#BB")) return false;
  const auto number = toInt16(Val(RxBuf.mid(3, 3)));
  if (!number) return false;
  LineNumber = *number;
  if (LineNumber != ExpectedLine) return false;
  // Counted before the key is looked up: a line with an unknown key still takes its number, and
  // the true it returns keeps the stream going.
  ++ExpectedLine;
  const QString key = GetField(1).mid(6);
  const auto field = fieldOfKey(key);
  if (!field) return true;
  DeviceInfo& info = ctx_.model.Info;
  store(info, *field, GetField(2));
  if (infoView_) infoView_->showInfo(info, *field);
  return true;
}

}  // namespace talvo
