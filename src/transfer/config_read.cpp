// The configuration read: the unit's dump ("#42") into the model, with the
// pages reset before it and shown again after it.
#include "transfer/config_read.h"

#include <QPointer>
#include <QProgressBar>
#include <QWidget>
#include <functional>
#include <vector>

#include "link/comms.h"
#include "shell/app_context.h"
#include "transfer/dump_line.h"
#include "transfer/unit_transfer.h"

namespace talvo {
namespace {

constexpr int kReadAttempts = 3;

// The model's configuration back as it was, with what the unit reported
// during the read kept.
void restoreConfiguration(ConfigModel& model, const ConfigModel& saved) {
  ConfigModel restored = saved;
  restored.Info = model.Info;
  restored.Clock = model.Clock;
  restored.Totals = model.Totals;
  restored.Live = model.Live;
  model = std::move(restored);
}

// The pages on show that take clicks, disabled for the read: a click there
// (another alarm configuration, say) would store their reset controls over
// the dump.
std::vector<QPointer<QWidget>> disablePagesOnShow(PageRegistry& pages) {
  std::vector<QPointer<QWidget>> disabled;
  for (PageId id : kReadResetOrder) {
    if (!pages.exists(id)) continue;
    QWidget* page = pages.widget(id);
    if (!page->isVisible() || !page->isEnabled()) continue;
    page->setEnabled(false);
    disabled.emplace_back(page);
  }
  return disabled;
}

void loadPage(PageRegistry& pages, PageId id) {
  // A page not made yet shows the model when it is first made.
  if (!pages.exists(id)) return;
  if (ConfigPage* page = pages.configPage(id)) page->LoadData();
}

}  // namespace

bool ReadDump(Comms& comms, ConfigModel& model, QProgressBar* bar) {
  bool accepted = false;
  for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
    comms.resetRxCharCount();
    DumpCursor cursor;
    comms.TxSer(QStringLiteral("#42"), comms.ReplyTimeOut());
    if (!comms.RxBuf.startsWith(u"#BD")) continue;
    accepted = false;
    bool refused = false;
    // Silence or a damaged frame empties RxBuf and ends the stream.
    while (!comms.RxBuf.isEmpty() && comms.RxBuf != u"#BD") {
      if (!ParseConfLine(comms.RxBuf, cursor, model)) {
        refused = true;
        break;
      }
      accepted = true;
      comms.ExpectedLine = cursor.ExpectedLine;
      comms.LineNumber = cursor.LineNumber;
      if (bar && bar->maximum() > cursor.LineNumber) bar->setValue(cursor.LineNumber);
      comms.clearStrayBytes();
      comms.RxSer(comms.ReplyTimeOut());
      // Bytes outside a frame before the next line (or the end marker): a
      // line lost its "#" and with it its bytes. The stream is damaged as a
      // refused line is, and the next attempt reads the dump again.
      if (!comms.RxBuf.isEmpty() && comms.strayBytes() > 0) {
        refused = true;
        break;
      }
    }
    if (refused) accepted = false;
    // A stream that delivered lines is not asked for again, whatever ended it.
    if (accepted) break;
  }
  return accepted && comms.RxBuf == u"#BD";
}

bool ReadConfiguration(AppContext& ctx, QProgressBar* bar) {
  Comms* comms = ctx.comms;
  if (!comms || !comms->PortOpen()) return false;
  PageRegistry* pages = ctx.pages;
  // What the general page shows is stored every half second: take its last
  // typing in before the model is kept.
  if (pages && pages->exists(PageId::General))
    if (ConfigPage* general = pages->configPage(PageId::General)) general->ChangeIndex(0);
  const ConfigModel saved = ctx.model;

  ctx.state.ReadInProgress = true;
  ctx.setNavigationEnabled(false);
  const std::vector<QPointer<QWidget>> disabled =
      pages ? disablePagesOnShow(*pages) : std::vector<QPointer<QWidget>>{};
  if (bar) {
    bar->setMaximum(kReadBarMaximum);
    bar->setValue(0);
  }
  // What the user typed into boxes the resets empty, for a failed read to
  // put back.
  std::vector<std::function<void()>> typing;
  if (pages)
    for (PageId id : kReadResetOrder)
      if (pages->exists(id))
        if (ConfigPage* page = pages->configPage(id))
          if (std::function<void()> keep = page->keepTyping()) typing.push_back(std::move(keep));
  if (pages)
    for (PageId id : kReadResetOrder) pages->clear(id);

  const bool ok = ReadDump(*comms, ctx.model, bar);
  if (ok) {
    if (bar) bar->setValue(bar->maximum());
  } else {
    restoreConfiguration(ctx.model, saved);
  }
  if (pages) {
    for (PageId id : kReadResetOrder)
      if (id != PageId::Aut_Voz) loadPage(*pages, id);
    // After a failure the voice-call page shows its list again, as it did
    // before the read.
    if (!ok) {
      loadPage(*pages, PageId::Aut_Voz);
      for (const std::function<void()>& keep : typing) keep();
    }
  }
  for (const QPointer<QWidget>& page : disabled)
    if (page) page->setEnabled(true);
  ctx.setNavigationEnabled(true);
  ctx.state.ReadInProgress = false;
  return ok;
}

}  // namespace talvo
