// The unit's replies as the link reads them: the information stream ("#44"),
// the clock ("#5D"), the counters ("#20"), the names and units ("#35",
// "#36"), the live values and the totaliser set, each answered with what
// the input holds. The input's first byte chooses the exchange; the rest,
// split at line feeds, are the frames the unit sends at once to every
// request, so that no wait runs out (a part that starts with "!" goes as raw
// bytes, any other part framed with its right checksum, so that the parsers
// behind the checksum are reached).
#include "fuzz/fuzz_support.h"
#include "link/comms.h"
#include "link/device_state.h"
#include "link/frame.h"
#include "platform/serial_port.h"
#include "shell/app_context.h"

TALVO_FUZZ_WITH_APPLICATION()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talvo;
  if (size == 0) return 0;
  QByteArray reply;
  for (const QByteArray& part : fuzz::bytesOf(data + 1, size - 1).split('\n'))
    reply += part.startsWith('!') ? part.mid(1) + frame::kEnd : frame::encode(part) + frame::kEnd;

  AppContext ctx;
  auto owned = std::make_unique<FakeSerialPort>();
  FakeSerialPort* port = owned.get();
  Comms comms(ctx, std::move(owned));
  LinkTiming timing;
  timing.frameDrainMs = 0;
  timing.drainLimitMs = 1;
  comms.setTiming(timing);
  comms.setReplyTimeOut(1);
  if (!comms.openPort(1)) return 0;
  // The unit answers every request at once, so that no wait runs out.
  port->onWrite = [&](const QByteArray&) { port->feed(reply); };
  switch (data[0] % 8) {
    case 0: comms.ReadInfo(); break;
    case 1: comms.ReadDeviceRTC(); break;
    case 2: comms.ReadTotalCount(); break;
    case 3: comms.ReadIOParameter(); break;
    case 4: comms.ReadRealTime(); break;
    case 5: comms.SetTotalCNT(int16_t(data[0] / 8), 1234); break;
    case 6: (void)ClockOfReply(fromAnsi(reply)); break;
    case 7:
      comms.TxSer(QStringLiteral("#44"), 1);
      for (int f = -1; f < 12; ++f) {
        (void)comms.GetField(int16_t(f));
        (void)comms.GetField1(int16_t(f));
      }
      break;
  }
  comms.closePort();
  return 0;
}
