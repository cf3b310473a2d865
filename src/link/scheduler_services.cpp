/*
 * Finds what the scheduler drives, with a fallback where no transfer is set or the page lacks the
 * interface.
 */
#include "link/scheduler_services.h"

#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include "shell/app_context.h"

namespace talvo {

ConfigTransfer& TransferOf(AppContext& ctx) {
  // One object serves every context without a transfer; its operations only return false.
  static ConfigTransfer none;
  return ctx.transfer ? *ctx.transfer : none;
}

VoiceUploadControls VoiceUploadControlsOf(QWidget* voicePage) {
  if (!voicePage) return {};
  if (auto* view = dynamic_cast<VoiceUploadView*>(voicePage))
    return {view->uploadStateLabel(), view->uploadProgressBar()};
  return {voicePage->findChild<QLabel*>(QStringLiteral("StateLabel")),
          voicePage->findChild<QProgressBar*>(QStringLiteral("PBar"))};
}

}  // namespace talvo
