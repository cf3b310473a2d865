#include "sim/sim_config_write.h"

#include "platform/codec.h"
#include "sim/sim_unit.h"

namespace talvo::sim {
namespace {

constexpr char kTel[] = "+TEL=";

void applySequence(SimConfigWrite& w) {
  QList<QString> numbers;
  // One line without the "+TEL=" tag makes this a configuration sequence, which leaves the voice
  // list as it was.
  bool config = false;
  for (const QString& line : w.pending) {
    if (line.startsWith(QLatin1String(kTel))) numbers.append(line.mid(5));
    else config = true;
  }
  for (const QString& line : w.pending)
    if (!line.startsWith(QLatin1String(kTel))) ApplyConfigLine(w.state, line);
  // A sequence of numbers, or none at all, is the voice-call list.
  if (!config) w.state.voiceNumbers = numbers;
  ++w.confirmed;
}

}  // namespace

void installConfigCommands(SimUnit& unit, SimConfigWrite& w) {
  unit.setHandler("45", [&w](const QByteArray& args) -> std::vector<Reply> {
    const QString text = fromAnsi(args);
    bool ok = false;
    const int number = text.left(3).toInt(&ok);
    w.received.append(text);
    if (ok && number == 0) {
      w.pending.clear();
      w.expectedLine = 0;
      w.broken = false;
    }
    if (!ok || number != w.expectedLine) w.broken = true;
    ++w.expectedLine;
    w.pending.append(text.mid(3));
    bool refuse = number == w.script.refuseLine && w.script.refusals != 0;
    if (refuse) {
      if (w.script.refusals > 0) --w.script.refusals;
      w.broken = true;
    }
    if (!w.script.answerLines) return {};
    return {{refuse ? "BA0" : "BA1", w.script.lineAnswerDelayMs}};
  });
  unit.setHandler("46", [&w](const QByteArray& args) -> std::vector<Reply> {
    bool ok = false;
    const int count = args.toInt(&ok);
    const bool good = ok && !w.broken && count == w.pending.size() && count == w.expectedLine;
    if (good) applySequence(w);
    w.pending.clear();
    w.expectedLine = 0;
    w.broken = false;
    // A scripted reply changes only the answer: a good sequence has been applied by now.
    const QByteArray body = w.script.endReply.isEmpty() ? QByteArray(good ? "B91" : "B90")
                                                        : w.script.endReply;
    return {{body, w.script.endReplyDelayMs}};
  });
  unit.setHandler("4E", [&w](const QByteArray&) -> std::vector<Reply> {
    const uint16_t check = w.script.checkValue.value_or(SimVoiceCheck(w.state.voiceNumbers));
    return {{"B1" + QByteArray::number(check, 16).toUpper().rightJustified(4, '0')}};
  });
}

}  // namespace talvo::sim
