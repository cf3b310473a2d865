#pragma once
// The base classes of the pages of the main window.
//
// A page is created on first use by the page registry, as a hidden child of
// the main window's client area, and lives until exit. Creating it runs
// `build` once (fixed lists, signal connections: what must never happen
// twice) and then the load step, which channel and reload pages run again on
// every ChangeIndex. Navigation calls `activated` when it shows the page and
// `deactivated` when it hides the page that was on show; Qt's own window
// activation plays no part.
#include <QSize>
#include <QWidget>
#include <cstdint>

#include "shell/app_context.h"
#include "shell/config_page.h"

class QLabel;

namespace talvo {

// The room a page has: the client area right of the navigation panel.
inline constexpr QSize kPageArea{649, 566};

class Page : public QWidget {
  Q_OBJECT

 public:
  Page(AppContext& ctx, PageId id, QWidget* parent = nullptr);

  PageId pageId() const { return id_; }
  // Runs `build` and the load step; the registry calls it once, right after
  // creating the page. Later calls do nothing.
  void initialise();
  bool initialised() const { return initialised_; }

  // The page became the page on show / stopped being it.
  virtual void activated() {}
  virtual void deactivated() {}

 protected:
  // Once per page: fixed lists and signal connections.
  virtual void build() {}
  // At creation; channel and reload pages again on ChangeIndex.
  virtual void loadStep() {}

  AppContext& ctx() const { return ctx_; }
  ConfigModel& model() const { return ctx_.model; }
  AppState& state() const { return ctx_.state; }
  const EditionProfile& profile() const { return ctx_.profile; }

 private:
  AppContext& ctx_;
  PageId id_;
  bool initialised_ = false;
};

// A page that edits records of the model through the ConfigPage contract.
class ConfigPageBase : public Page, public ConfigPage {
  Q_OBJECT

 public:
  // What ChangeIndex does after storing the controls.
  enum class IndexKind {
    Channel,       // show record NewIndex, run the load step again
    Reload,        // run the load step again, NewIndex ignored
    SingleRecord,  // LoadData, NewIndex ignored
    None,          // the page has no ChangeIndex (macro page)
  };

  ConfigPageBase(AppContext& ctx, PageId id, IndexKind kind, QWidget* parent = nullptr);

  void ChangeIndex(int16_t newIndex) override;
  // Leaving the page takes its controls back into the records, but while a
  // configuration read fills them (the controls then hold the page's reset).
  void deactivated() override {
    if (!state().ReadInProgress) StoreData();
  }

  IndexKind indexKind() const { return kind_; }
  // The record on show (first timer of the group on the timer pages); set
  // only by ChangeIndex.
  int16_t ChannelIndex() const { return channelIndex_; }

 protected:
  // Controls of what is on show back into the records.
  virtual void StoreData() = 0;
  // LoadText and LoadData; pages with fixed lists or alarm controls add theirs.
  void loadStep() override;

 private:
  IndexKind kind_;
  int16_t channelIndex_ = 0;
};

// Whether a caption passes through the translation table (the production
// test pages show theirs as written).
enum class CaptionForm { Translated, AsWritten };

// The title label at the top of a page, "Titulo": plain text, large and bold.
QLabel* MakePageTitle(QWidget* page);

// The title label at the top of a page; `retranslate` sets its text.
class PageCaption {
 public:
  PageCaption(QWidget* page, const char* sourceText, CaptionForm form = CaptionForm::Translated);
  void retranslate();
  QLabel* label() const { return label_; }

 private:
  QLabel* label_;
  QString source_;
  CaptionForm form_;
};

// Pages whose insides come later: their caption and nothing else.
class ShellConfigPage : public ConfigPageBase {
  Q_OBJECT

 public:
  ShellConfigPage(AppContext& ctx, PageId id, IndexKind kind, const char* caption,
                  QWidget* parent = nullptr);

  void LoadText() override { caption_.retranslate(); }
  void Clear() override { LoadData(); }
  void LoadData() override {}
  void SaveConf() override { StoreData(); }
  void RestoreConf() override { Clear(); }

 protected:
  void StoreData() override {}

 private:
  PageCaption caption_;
};

class ShellPage : public Page {
  Q_OBJECT

 public:
  ShellPage(AppContext& ctx, PageId id, const char* caption, QWidget* parent = nullptr,
            CaptionForm form = CaptionForm::Translated);
  void LoadText() { caption_.retranslate(); }

 protected:
  void loadStep() override { LoadText(); }

 private:
  PageCaption caption_;
};

}  // namespace talvo
