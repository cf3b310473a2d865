#pragma once
// The main window: the navigation tree on a left panel and one page at a
// time at the top left of the grey client area. Its construction is the
// tool's start-up, its close request the exit.
#include <QMainWindow>
#include <functional>
#include <map>
#include <vector>

#include "shell/app_context.h"
#include "shell/config_file.h"
#include "shell/edition_profile.h"
#include "shell/page_registry.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace talvo {

class Page;

// Ends the process at once, with no further handler run.
[[noreturn]] void EndProcessNow();

struct MainOptions {
  EditionProfile profile = EditionProfile::ThisEdition();
  // The language question of a first start; the language dialog when empty.
  std::function<void()> askLanguage;
  // Ends the process once the exit has stored the settings and closed the
  // forms; EndProcessNow when empty.
  std::function<void()> endProcess;
  // Every page of the tool, one entry per PageId: the composition root
  // passes the page table (app/page_table.h).
  std::vector<PageRegistration> pages;
  // Pages made otherwise than the table says (tests).
  std::map<PageId, PageFactory> pageOverrides;
};

class Main : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr int kWidth = 792;
  static constexpr int kHeight = 566;

  // Runs the start-up; the caller shows the window afterwards.
  Main(AppContext& ctx, MainOptions options);
  ~Main() override;

  QTreeWidget* Tree;

  // A click on the node with this key.
  void NodeClick(const QString& key);

  // The whole-file save and open (header, then the pages in file order).
  bool SaveConf() { return files_.SaveConf(); }
  bool RestoreConf() { return files_.RestoreConf(); }
  ConfigFileCommands& files() { return files_; }

  Pages& pages() { return pages_; }
  QWidget* clientArea() const { return client_; }
  // The page navigation showed last, nullptr when none is on show.
  Page* pageOnShow() const { return onShow_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* BuildFrame();
  void Load();
  void ReadUserSettings();
  void BuildTree();
  void HidePage(PageId id);
  void Exit();

  AppContext& ctx_;
  MainOptions options_;
  QWidget* client_;
  Pages pages_;
  ConfigFileCommands files_;
  Page* onShow_ = nullptr;
  bool exiting_ = false;
};

}  // namespace talvo
