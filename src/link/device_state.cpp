// The unit's state: its clock, totaliser counts, channel names and live
// values, its outputs and the totaliser set.
#include "link/device_state.h"

#include <cmath>

#include "link/comms.h"
#include "link/reply_values.h"
#include "platform/clock.h"
#include "shell/app_context.h"

namespace talvo {
namespace {

constexpr int kStateRequests = 3;
constexpr int kSecondsPerDay = 86400;

// Floor division, so that negative parts borrow from the larger unit.
int floorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// Names and units of `groups` groups of `size` fields, the name at field
// `first` + size * i and the unit right after it.
template <size_t N>
void storeNames(const Comms& c, std::array<QString, N>& names, std::array<QString, N>& units,
                int groups, int size, int first) {
  for (int i = 0; i < groups; ++i) {
    names[i] = c.GetField(int16_t(first + size * i));
    units[i] = c.GetField(int16_t(first + size * i + 1));
  }
}

}  // namespace

QDateTime ClockOfReply(const QString& rxBuf) {
  auto part = [&](int at) { return int(Val(rxBuf.mid(at, 2))); };
  const int year = 2000 + part(3);
  const int month = part(5);
  const int day = part(7);
  const int seconds = part(9) * 3600 + part(11) * 60 + part(13);
  // Carry as a calendar: months from January of the year, days from the
  // first of the month, time of day into days.
  const int dayCarry = floorDiv(seconds, kSecondsPerDay);
  const QDate date = QDate(year, 1, 1).addMonths(month - 1).addDays(qint64(day) - 1 + dayCarry);
  const QTime time = QTime(0, 0).addSecs(seconds - dayCarry * kSecondsPerDay);
  return QDateTime(date, time);
}

QString ClockDigits(const QDateTime& time) { return time.toString(QStringLiteral("yyMMddHHmmss")); }

bool Comms::requestUntil(const QString& command, const QString& reply, int requests) {
  // With the port closed nothing goes out, and a reply left from before must
  // not pass for an answer.
  if (!PortOpen()) return false;
  for (int n = 0; n < requests; ++n) {
    TxSer(command, replyTimeOut_);
    if (RxBuf.startsWith(reply)) return true;
  }
  return false;
}

bool Comms::ReadTotalCount() {
  if (!requestUntil(QStringLiteral("#20"), QStringLiteral("#DF"), kStateRequests)) return false;
  for (int i = 0; i < kCountersRead; ++i)
    reply::storeCount(ctx_.model.Totals[size_t(i)], GetField(int16_t(i + 2)));
  return true;
}

bool Comms::ReadDeviceRTC() {
  if (!requestUntil(QStringLiteral("#5D"), QStringLiteral("#A2"), kStateRequests)) return false;
  ctx_.model.Clock.Time = ClockOfReply(RxBuf);
  return true;
}

bool Comms::WriteDeviceRTC() {
  if (!PortOpen()) return false;
  TxSer(QStringLiteral("#5C") + ClockDigits(Clock::now()), replyTimeOut_);
  return RxBuf == u"#A3";
}

bool Comms::ReadIOParameter() {
  LiveValues& live = ctx_.model.Live;
  if (requestUntil(QStringLiteral("#35"), QStringLiteral("#CA"), 1))
    storeNames(*this, live.AnalogNames, live.AnalogUnits, kChannelsRead, 4, 4);
  if (requestUntil(QStringLiteral("#26"), QStringLiteral("#D9"), 1))
    for (int i = 0; i < kCountersRead; ++i) live.CounterNames[size_t(i)] = GetField(int16_t(i + 2));
  if (requestUntil(QStringLiteral("#27"), QStringLiteral("#D8"), 1))
    storeNames(*this, live.FlowNames, live.FlowUnits, kCountersRead, 2, 2);
  if (requestUntil(QStringLiteral("#25"), QStringLiteral("#DA"), 1))
    storeNames(*this, live.ProbeNames, live.ProbeUnits, kChannelsRead, 6, 6);
  if (ctx_.model.Info.Features.has(FeatureMathChannels) &&
      requestUntil(QStringLiteral("#2A"), QStringLiteral("#D5"), 1))
    storeNames(*this, live.MathNames, live.MathUnits, kChannelsRead, 4, 4);
  return true;
}

bool Comms::ReadRealTime() {
  LiveValues& live = ctx_.model.Live;
  auto singles = [this](auto& values, int count) {
    for (int i = 0; i < count; ++i) reply::storeSingle(values[size_t(i)], GetField(int16_t(i + 2)));
  };
  if (requestUntil(QStringLiteral("#20"), QStringLiteral("#DF"), 1))
    for (int i = 0; i < kCountersRead; ++i)
      reply::storeCount(live.CounterValues[size_t(i)], GetField(int16_t(i + 2)));
  if (requestUntil(QStringLiteral("#22"), QStringLiteral("#DD"), 1))
    singles(live.FlowRates, kCountersRead);
  const bool masks = requestUntil(QStringLiteral("#23"), QStringLiteral("#DC"), 1);
  if (masks) {
    reply::storeMask(live.DigitalInputBits, GetField(2));
    reply::storeMask(live.OutputBits, GetField(3));
    reply::storeMask(live.FlagBits, GetField(4));
    for (int i = 0; i < kChannelsRead; ++i)
      reply::storeSingle(live.ProbeValues[size_t(i)], GetField(int16_t(i + 5)));
  }
  if (ctx_.model.Info.Features.has(FeatureMathChannels)) {
    if (requestUntil(QStringLiteral("#29"), QStringLiteral("#D6"), 1))
      singles(live.MathValues, kChannelsRead);
    if (requestUntil(QStringLiteral("#28"), QStringLiteral("#D7"), 1)) {
      for (int i = 0; i < kMathRegistersRead; ++i) {
        // The plain text of the number ("0.5", "-0.25", "1E+20"), with "."
        // whatever the desktop's locale.
        const double v = Val(GetField(int16_t(i + 2)));
        if (std::isfinite(v)) {
          QString text = numTextDouble(v).trimmed();
          if (text.startsWith(u'.')) text.prepend(u'0');
          else if (text.startsWith(u"-.")) text.insert(1, u'0');
          live.MathRegisters[size_t(i)] = text;
        }
      }
    }
  }
  if (requestUntil(QStringLiteral("#36"), QStringLiteral("#C9"), 1))
    singles(live.AnalogValues, kChannelsRead);
  return masks;
}

bool Comms::SetOutput(int16_t output) {
  for (int b = 0; b < ctx_.profile.OutputCount; ++b)
    SetSingleOutput(int16_t(b), b < 16 && ((uint16_t(output) >> b) & 1u) != 0);
  return true;
}

bool Comms::SetSingleOutput(int16_t output, bool value) {
  TxSer((value ? QStringLiteral("#47") : QStringLiteral("#48")) + QString::number(output),
        replyTimeOut_);
  return true;
}

bool Comms::SetTotalCNT(int16_t index, int32_t newVal) {
  if (!PortOpen()) return false;
  TxSer(QStringLiteral("#41CNT%1=%2").arg(index).arg(newVal), replyTimeOut_);
  return RxBuf == u"#BE1";
}

}  // namespace talvo
