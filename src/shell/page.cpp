/*
 * Runs the life of a page: the one-time build, the load step, and the store and reload that a
 * change of record causes. Page fixes the sequence and subclasses fill in its virtual methods;
 * ConfigPageBase adds the exchange between controls and records, and PageCaption gives the shell
 * pages their title.
 */
#include "shell/page.h"

#include <QFont>
#include <QLabel>

#include "shell/lang.h"

namespace talvo {

Page::Page(AppContext& ctx, PageId id, QWidget* parent) : QWidget(parent), ctx_(ctx), id_(id) {
  // Pages paint their own background over the grey client area.
  setAutoFillBackground(true);
}

void Page::initialise() {
  if (initialised_) return;
  // Set before build and loadStep run, so a call that comes back here from either of them returns
  // at once.
  initialised_ = true;
  build();
  loadStep();
}

ConfigPageBase::ConfigPageBase(AppContext& ctx, PageId id, IndexKind kind, QWidget* parent)
    : Page(ctx, id, parent), kind_(kind) {}

void ConfigPageBase::ChangeIndex(int16_t newIndex) {
  if (kind_ == IndexKind::None) return;
  // While a configuration read fills the records the controls hold the
  // page's reset: storing them would overwrite the dump.
  if (!state().ReadInProgress) StoreData();
  switch (kind_) {
    case IndexKind::Channel:
      // StoreData above still sees the old index: going from channel 2 to 5, it runs with 2 and
      // the load step with 5.
      channelIndex_ = newIndex;
      loadStep();
      break;
    case IndexKind::Reload: loadStep(); break;
    case IndexKind::SingleRecord: LoadData(); break;
    case IndexKind::None: break;
  }
}

void ConfigPageBase::loadStep() {
  LoadText();
  LoadData();
}

QLabel* MakePageTitle(QWidget* page) {
  auto* title = new QLabel(page);
  title->setObjectName(QStringLiteral("Titulo"));
  title->setTextFormat(Qt::PlainText);
  QFont f = title->font();
  f.setPointSize(13);
  f.setBold(true);
  title->setFont(f);
  return title;
}

// The untranslated text is kept, so each retranslate starts from the source and not from an
// earlier translation.
PageCaption::PageCaption(QWidget* page, const char* sourceText, CaptionForm form)
    : label_(MakePageTitle(page)), source_(QString::fromUtf8(sourceText)), form_(form) {
  label_->setGeometry(8, 8, kPageArea.width() - 16, 32);
}

void PageCaption::retranslate() {
  label_->setText(form_ == CaptionForm::Translated ? T(source_) : source_);
}

ShellConfigPage::ShellConfigPage(AppContext& ctx, PageId id, IndexKind kind, const char* caption,
                                 QWidget* parent)
    : ConfigPageBase(ctx, id, kind, parent), caption_(this, caption) {
  setFixedSize(kPageArea);
}

ShellPage::ShellPage(AppContext& ctx, PageId id, const char* caption, QWidget* parent,
                     CaptionForm form)
    : Page(ctx, id, parent), caption_(this, caption, form) {
  setFixedSize(kPageArea);
}

}  // namespace talvo
