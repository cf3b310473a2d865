/*
 * Drives the unit through erase, image and loader in that order, stopping at the first stage that
 * fails and returning an outcome that tells which. Commands go through TxSer with the reply
 * compared in RxBuf; file contents go through PutByte one byte at a time.
 */
#include "service/firmware_download.h"

#include <QString>

#include "link/comms.h"
#include "platform/pumped_wait.h"

namespace talvo {

FirmwareDownload::Outcome FirmwareDownload::run(const QByteArray& image,
                                                const QByteArray& loader) {
  // Reset for each run, so that the counts after a failure belong to this attempt.
  imageSent_ = loaderSent_ = 0;
  const LinkTiming& t = comms_.timing();
  status("Borrando flash...");
  comms_.TxSer(QStringLiteral("#F0"), t.firmEraseReplyMs);
  if (comms_.RxBuf != u"#DWLD_ERASING") return Outcome::EraseRefused;
  comms_.RxSer(t.firmEraseDoneMs);
  if (comms_.RxBuf != u"#DWLD_READY") return Outcome::EraseNotDone;

  status("Cargando imagen...");
  const Outcome sent = sendImage(image);
  if (sent != Outcome::Sent) return sent;
  // Whatever the unit says once it has the image.
  comms_.RxSer(t.firmSettleMs);

  status("Cargando Lodrix en RAM...");
  comms_.TxSer(QStringLiteral("#F1"), t.firmLoaderReplyMs);
  if (comms_.RxBuf != u"#DWLD_RAM_READY") return Outcome::LoaderRefused;
  return sendLoader(loader) ? Outcome::Sent : Outcome::Stalled;
}

FirmwareDownload::Outcome FirmwareDownload::sendImage(const QByteArray& image) {
  const qint64 total = image.size();
  if (onProgress) onProgress(0, total);
  QString echo;
  int sinceCheck = 0;
  for (qint64 j = 0; j < total; ++j) {
    if (!comms_.PutByte(image[j])) return Outcome::Stalled;
    imageSent_ = j + 1;
    // Gathered over many reads, so that a "..." arriving in pieces is still found.
    echo += comms_.Input();
    if (onProgress) onProgress(imageSent_, total);
    ++sinceCheck;
    if (sinceCheck % kPumpEvery == 0) pumpEvents();
    if (sinceCheck >= kCheckStretch) {
      sinceCheck = 0;
      // An image of 20000 bytes is checked after 8193 and 16386 bytes; the last 3614 go unchecked.
      if (!echo.contains(QStringLiteral("..."))) return Outcome::NoProgress;
      pumpEvents();
      echo.clear();
    }
  }
  return Outcome::Sent;
}

bool FirmwareDownload::sendLoader(const QByteArray& loader) {
  for (const char byte : loader) {
    if (!comms_.PutByte(byte)) return false;
    ++loaderSent_;
    // Read so that it does not pile up; never looked at.
    (void)comms_.Input();
  }
  return true;
}

}  // namespace talvo
