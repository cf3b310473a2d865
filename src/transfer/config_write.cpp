#include <QProgressBar>

#include "link/comms.h"
#include "platform/dialogs.h"
#include "shell/app_context.h"
#include "transfer/config_checks.h"
#include "transfer/line_sender.h"
#include "transfer/unit_transfer.h"

namespace talvo {
namespace {

// The bar's maximum, whatever the number of lines.
constexpr int kWriteBarMaximum = 350;

LineSource sourceOf(const AppContext& ctx) {
  return {ctx.model, ctx.profile, ctx.model.Info.Features};
}

// One attempt: every group in order, each built when it is reached, then
// the end frame. False at the first refused line or an unconfirmed end.
bool writeAttempt(const AppContext& ctx, LineSender& sender) {
  sender.beginAttempt();
  for (const LineGroup& group : ConfigLineGroups()) {
    const LineSource src = sourceOf(ctx);
    if (!group.sent(src)) continue;
    QStringList lines;
    group.build(src, lines);
    for (const QString& line : lines)
      if (!sender.send(line)) return false;
  }
  return sender.end();
}

}  // namespace

bool WriteConfiguration(AppContext& ctx, QProgressBar* bar) {
  if (!ctx.comms) return false;
  const WriteChecks checks = CheckConfigLines(sourceOf(ctx));
  if (checks.refused()) {
    messageOk(RefusalMessage(checks), ctx.profile.ModelName, MsgIcon::Warning);
    return false;
  }
  if (!checks.unsentMacros.isEmpty())
    messageOk(UnsentMacrosMessage(checks), ctx.profile.ModelName, MsgIcon::Information);
  if (bar) {
    bar->setMaximum(kWriteBarMaximum);
    bar->setValue(0);
  }
  LineSender sender(*ctx.comms, bar);
  for (int attempt = 0; attempt < LineSender::kAttempts; ++attempt) {
    if (writeAttempt(ctx, sender)) {
      if (bar) bar->setValue(bar->maximum());
      return true;
    }
  }
  return false;
}

}  // namespace talvo
