// The download's stream on the in-memory port: where the window gets its
// turns during the image, none during the loader, and a byte that cannot go
// ends the download.
#include "service/firmware_download.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <vector>

#include "link/frame.h"
#include "link/link_fixtures.h"

namespace talvo::test {
namespace {

QByteArray reply(const QByteArray& body) { return frame::encode(body) + frame::kEnd; }

class FirmwareDownloadTest : public FakeLink {
 protected:
  FirmwareDownloadTest() {
    LinkTiming t = comms->timing();
    t.firmEraseReplyMs = t.firmEraseDoneMs = t.firmSettleMs = t.firmLoaderReplyMs = 50;
    comms->setTiming(t);
    // The unit: both commands answered at once, every raw byte with a dot.
    port->onWrite = [this](const QByteArray& bytes) {
      if (bytes.size() == 1) {
        ++raw;
        port->feed(".");
      } else if (bytes.contains(";F0")) {
        port->feed(reply("DWLD_ERASING") + reply("DWLD_READY"));
      } else if (bytes.contains(";F1")) {
        turnsAtLoader = turns;
        port->feed(reply("DWLD_RAM_READY"));
      }
    };
    // Counts the turns the window gets.
    QObject::connect(&turn, &QTimer::timeout, [this] { ++turns; });
    turn.start(0);
  }

  QTimer turn;
  int turns = 0;
  int turnsAtLoader = -1;
  int raw = 0;
};

TEST_F(FirmwareDownloadTest, TheWindowRunsEvery256ImageBytesAndAtEachCheckButNeverInTheLoader) {
  FirmwareDownload run(*comms);
  std::vector<qint64> turnAfter;  // image bytes sent when the window had a turn
  int seen = turns;
  qint64 last = 0;
  run.onProgress = [&](qint64 sent, qint64) {
    // From the image's start on (the waits before it have turns of their own).
    if (sent > 0 && turns != seen) turnAfter.push_back(last);
    seen = turns;
    last = sent;
  };
  EXPECT_EQ(run.run(QByteArray(9000, 'x'), QByteArray(3000, 'y')), FirmwareDownload::Outcome::Sent);
  std::vector<qint64> expected;
  for (qint64 n = 256; n <= 8192; n += 256) expected.push_back(n);
  for (qint64 n = 8193; n < 9000; n += 256) expected.push_back(n);  // the check, then every 256
  EXPECT_EQ(turnAfter, expected);
  EXPECT_EQ(run.imageSent(), 9000);
  EXPECT_EQ(run.loaderSent(), 3000);
  EXPECT_EQ(raw, 12000);
  EXPECT_EQ(turns, turnsAtLoader);
}

TEST_F(FirmwareDownloadTest, AByteThatCannotGoEndsTheDownload) {
  FirmwareDownload run(*comms);
  run.onProgress = [&](qint64 sent, qint64) {
    if (sent == 1000) port->close(0);
  };
  EXPECT_EQ(run.run(QByteArray(9000, 'x'), QByteArray(100, 'y')),
            FirmwareDownload::Outcome::Stalled);
  EXPECT_EQ(run.imageSent(), 1000);
  EXPECT_EQ(run.loaderSent(), 0);
}

}  // namespace
}  // namespace talvo::test
