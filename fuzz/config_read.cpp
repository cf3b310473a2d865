// The configuration read's stream loop over the in-memory port: the input,
// split at line feeds, is what the unit sends in answer to the first dump
// request (a part that starts with "!" goes as raw bytes, any other part is
// framed with its right checksum and a CR); every later request is answered
// with one damaged frame, so that no wait runs out. The read returns true
// only when the bytes hold dump lines from 000 upward that the parser
// accepts, each followed by the next frame with nothing but CR and LF
// between them, up to the end marker; and it does so when the first reply
// holds them from its first good frame (one of the first four frames, as
// the request is sent four times). When it returns false, every
// configuration record equals the copy taken before it (the device
// information, clock, totals and live values excepted).
#include <memory>
#include <optional>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "link/comms.h"
#include "platform/serial_port.h"
#include "shell/app_context.h"
#include "tests/transfer/model_diff.h"
#include "transfer/dump_line.h"
#include "transfer/unit_transfer.h"

TALVO_FUZZ_WITH_APPLICATION()

namespace {

using namespace talvo;

// What the bytes hold, as the frame format reads them: frames (good or
// damaged) and bytes outside frames other than CR and LF.
struct Item {
  enum Kind { Stray, Good, Bad } kind;
  QByteArray body;
};

std::vector<Item> itemsOf(const QByteArray& bytes) {
  std::vector<Item> items;
  std::optional<QByteArray> frame;  // from its "#", while one is open
  for (char c : bytes) {
    if (!frame) {
      if (c == '#') frame = QByteArray(1, c);
      else if (c != '\r' && c != '\n') items.push_back({Item::Stray, {}});
      continue;
    }
    if (c != '\r') {
      *frame += c;
      continue;
    }
    // Two hex digits (either case, up to the first other character) against
    // the sum of the body's bytes; at least one body byte.
    bool good = false;
    if (frame->size() >= 5) {
      int stated = 0;
      for (int i = 1; i <= 2; ++i) {
        const char d = (*frame)[i];
        const int v = d >= '0' && d <= '9'   ? d - '0'
                      : d >= 'A' && d <= 'F' ? d - 'A' + 10
                      : d >= 'a' && d <= 'f' ? d - 'a' + 10
                                             : -1;
        if (v < 0) break;
        stated = stated * 16 + v;
      }
      unsigned sum = 0;
      for (qsizetype i = 4; i < frame->size(); ++i) sum += static_cast<unsigned char>((*frame)[i]);
      good = stated == int(sum % 256);
    }
    items.push_back({good ? Item::Good : Item::Bad, frame->mid(4)});
    frame.reset();
  }
  return items;
}

// The run of frames from item `i`: true when it is a whole dump (good
// frames, lines from 000 that the parser accepts, the end marker, nothing
// between them); `stop` is where it ended otherwise (a line refused there may
// start a run of its own).
bool wholeRunFrom(const std::vector<Item>& items, size_t i, size_t& stop) {
  auto model = std::make_unique<ConfigModel>();
  DumpCursor cursor;
  stop = i;
  if (items[i].kind != Item::Good) return false;
  QString line = QStringLiteral("#") + fromAnsi(items[i].body);
  if (line == u"#BD") return false;
  for (;;) {
    stop = i;
    if (!ParseConfLine(line, cursor, *model)) return false;
    if (++i == items.size() || items[i].kind != Item::Good) {
      stop = i;
      return false;
    }
    line = QStringLiteral("#") + fromAnsi(items[i].body);
    if (line == u"#BD") return true;
  }
}

// Some run of the frames is a whole dump: what a successful read must have
// read (the first reply, or frames left over from it that a later request
// took for its own).
bool holdsWholeDump(const std::vector<Item>& items) {
  for (size_t i = 0; i < items.size();) {
    size_t stop = i;
    if (wholeRunFrom(items, i, stop)) return true;
    // No run starts inside a run that failed: its lines carry numbers above
    // 000. One may start where it was refused.
    i = stop > i ? stop : i + 1;
  }
  return false;
}

// The first reply is a whole dump: its first good frame comes among the
// first four frames (one for each send of the request) and starts a whole
// run. The read must then succeed.
bool firstReplyIsWhole(const std::vector<Item>& items) {
  int frames = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].kind == Item::Stray) continue;
    if (++frames > Comms::kSends) return false;
    if (items[i].kind != Item::Good) continue;
    size_t stop = i;
    return wholeRunFrom(items, i, stop);
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QByteArray stream;
  for (const QByteArray& part : fuzz::bytesOf(data, size).split('\n'))
    stream += part.startsWith('!') ? part.mid(1) : frame::encode(part) + frame::kEnd;

  AppContext ctx;
  auto owned = std::make_unique<FakeSerialPort>();
  FakeSerialPort* port = owned.get();
  Comms comms(ctx, std::move(owned));
  LinkTiming timing;
  timing.frameDrainMs = 0;  // the drain reads what is waiting, then stops
  comms.setTiming(timing);
  comms.setReplyTimeOut(1);
  if (!comms.openPort(1)) return 0;
  ctx.comms = &comms;
  bool answered = false;
  port->onWrite = [&](const QByteArray&) {
    port->feed(std::exchange(answered, true) ? QByteArray("#00;X\r") : stream);
  };
  // A model that is not the pages' reset, so that a failed read must put it
  // back.
  ConfigModel& m = ctx.model;
  m.General.DeviceName = QStringLiteral("before");
  m.General.ResendCount = 7;
  m.FlowMeters[0].Name = QStringLiteral("meter");
  m.DigitalInputs[1].Alarms[2].Text = QStringLiteral("alarm");
  m.MacroLines[0] = QStringLiteral("MACRO0={x}");
  m.CyclicTimers[3].Period = 60;
  m.Cathodic.ShuntRatio = 2;
  const auto before = std::make_unique<ConfigModel>(m);

  const bool ok = ReadConfiguration(ctx, nullptr);
  const std::vector<Item> items = itemsOf(stream);
  fuzz::require(!ok || holdsWholeDump(items));
  fuzz::require(ok || !firstReplyIsWhole(items));
  if (!ok) fuzz::require(test::modelDifferences(m, *before).isEmpty());
  comms.closePort();
  return 0;
}
