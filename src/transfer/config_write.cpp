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

void showRefusal(const AppContext& ctx, const WriteChecks& checks) {
  messageOk(RefusalMessage(checks), ctx.profile.ModelName, MsgIcon::Warning);
}

enum class Attempt {
  Confirmed,  // the end frame was confirmed
  Failed,     // a line refused or the end unconfirmed: the next attempt may follow
  Refused,    // a line the write may not send: the write ends
};

// One attempt: every group in order, each built and checked when it is
// reached (a text stored meanwhile is checked as the lines that carry it
// are built), then the end frame.
Attempt writeAttempt(const AppContext& ctx, LineSender& sender) {
  sender.beginAttempt();
  for (const LineGroup& group : ConfigLineGroups()) {
    const LineSource src = sourceOf(ctx);
    if (!group.sent(src)) continue;
    QStringList lines;
    group.build(src, lines);
    if (const WriteChecks checks = CheckGroupLines(group, src); checks.refused()) {
      showRefusal(ctx, checks);
      return Attempt::Refused;
    }
    for (const QString& line : lines)
      if (!sender.send(line)) return sender.halted() ? Attempt::Refused : Attempt::Failed;
  }
  return sender.end() ? Attempt::Confirmed : Attempt::Failed;
}

}  // namespace

bool WriteConfiguration(AppContext& ctx, QProgressBar* bar) {
  if (!ctx.comms) return false;
  if (bar) {
    bar->setMaximum(kWriteBarMaximum);
    bar->setValue(0);
  }
  const WriteChecks checks = CheckConfigLines(sourceOf(ctx));
  if (checks.refused()) {
    showRefusal(ctx, checks);
    return false;
  }
  if (!checks.unsentMacros.isEmpty())
    messageOk(UnsentMacrosMessage(checks), ctx.profile.ModelName, MsgIcon::Information);
  LineSender sender(*ctx.comms, bar);
  for (int attempt = 0; attempt < LineSender::kAttempts; ++attempt) {
    switch (writeAttempt(ctx, sender)) {
      case Attempt::Confirmed:
        if (bar) bar->setValue(bar->maximum());
        return true;
      case Attempt::Refused:
        return false;
      case Attempt::Failed:
        break;
    }
  }
  return false;
}

}  // namespace talvo
