#include <QProgressBar>

#include "link/comms.h"
#include "platform/dialogs.h"
#include "shell/app_context.h"
#include "transfer/config_checks.h"
#include "transfer/line_sender.h"
#include "transfer/unit_transfer.h"

namespace talvo {
namespace {

// One attempt: the numbers as "+TEL=" lines, the end frame, then the unit's
// check value of the list it now holds against the list's own.
bool uploadAttempt(const VoiceAuthList& list, LineSender& sender, Comms& comms) {
  sender.beginAttempt();
  // The list as it stands when the attempt starts.
  for (const QString& number : list.UploadNumbers())
    if (!sender.send(QStringLiteral("+TEL=") + number)) return false;
  if (!sender.end()) return false;
  if (!sender.ask(QStringLiteral("#4E"))) return false;
  const std::optional<uint16_t> check = ListCheckValue(comms.RxBuf);
  return check && CheckValueMatches(list.Crc, *check);
}

}  // namespace

bool UploadVoiceCallList(AppContext& ctx, QProgressBar* bar) {
  if (!ctx.comms) return false;
  const VoiceAuthList& list = ctx.model.VoiceAuth;
  if (bar) {
    // An empty list still has a bar to fill: one step, taken on success.
    bar->setMaximum(qMax<int>(list.Count, 1));
    bar->setValue(0);
  }
  // The voice-call page's messages carry no title.
  if (const QString refusal = VoiceListRefusal(list.UploadNumbers()); !refusal.isEmpty()) {
    messageOk(refusal, QString(), MsgIcon::Warning);
    return false;
  }
  LineSender sender(*ctx.comms, bar);
  for (int attempt = 0; attempt < LineSender::kAttempts; ++attempt) {
    if (uploadAttempt(list, sender, *ctx.comms)) {
      if (bar) bar->setValue(bar->maximum());
      return true;
    }
    if (sender.halted()) return false;
  }
  return false;
}

}  // namespace talvo
