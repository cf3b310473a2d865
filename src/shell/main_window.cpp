#include "shell/main_window.h"

#include <QCloseEvent>
#include <QHash>
#include <QHeaderView>
#include <QPainter>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>

#include "platform/settings.h"
#include "platform/values.h"
#include "shell/general_role.h"
#include "shell/lang.h"
#include "shell/navigation.h"
#include "shell/page.h"
#include "shell/window_icon.h"

namespace talvo {
namespace {

constexpr int kPanelWidth = 143;  // the navigation panel; the client area is the rest
// The tree fills the panel's width, and a level is indented little, so that
// the longest captions stay whole beside the scroll bar of the expanded tree.
constexpr int kTreeWidth = kPanelWidth;
constexpr int kTreeIndent = 12;
constexpr int kTreeHeight = 561;
constexpr int kKeyRole = Qt::UserRole;

// The plain grey client area behind the pages.
class ClientArea : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(128, 128, 128)); }
};

}  // namespace

void EndProcessNow() {
  std::fflush(nullptr);
  std::_Exit(0);
}

Main::Main(AppContext& ctx, MainOptions options)
    : Tree(nullptr),
      ctx_(ctx),
      options_(std::move(options)),
      client_(BuildFrame()),
      pages_(ctx, client_, std::move(options_.pages), options_.pageOverrides),
      files_(pages_, ctx.profile.ModelName, ctx.profile.FileTag) {
  if (!options_.askLanguage) options_.askLanguage = [] { Lang::instance().AskUser(); };
  if (!options_.endProcess) options_.endProcess = [] { EndProcessNow(); };
  ctx_.pages = &pages_;
  ctx_.files = &files_;
  // The open's last steps belong to the general page: its SMS-centre option,
  // the first authorised number, the focus.
  files_.afterOpen = [this] {
    if (auto* general = dynamic_cast<GeneralPageRole*>(pages_.page(PageId::General)))
      general->AfterOpen();
  };
  ctx_.setNavigationEnabled = [this](bool on) { Tree->setEnabled(on); };
  connect(Tree, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { NodeClick(item->data(0, kKeyRole).toString()); });
  Load();
}

// The panel with the tree on the left, the client area on the right.
QWidget* Main::BuildFrame() {
  auto* central = new QWidget(this);
  auto* panel = new QWidget(central);
  panel->setGeometry(0, 0, kPanelWidth, kHeight);
  Tree = new QTreeWidget(panel);
  Tree->setObjectName(QStringLiteral("Tree"));
  Tree->setGeometry(0, 0, kTreeWidth, kTreeHeight);
  Tree->setHeaderHidden(true);
  Tree->setIndentation(kTreeIndent);
  auto* client = new ClientArea(central);
  client->setObjectName(QStringLiteral("ClientArea"));
  client->setGeometry(kPanelWidth, 0, kWidth - kPanelWidth, kHeight);
  setCentralWidget(central);
  return client;
}

Main::~Main() {
  ctx_.pages = nullptr;
  ctx_.files = nullptr;
  ctx_.setNavigationEnabled = [](bool) {};
}

void Main::Load() {
  ctx_.profile = options_.profile;
  const EditionProfile& p = ctx_.profile;
  setWindowTitle(p.Title());
  SetWindowIconFrom(this, p.IconPath);
  // Movable and minimisable, neither resizable nor maximisable.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(kWidth, kHeight);
  ctx_.state.ReadInProgress = false;
  ctx_.state.TestRunning = false;
  Lang::instance().Init();  // without a table every text shows as written
  ReadUserSettings();
  BuildTree();
  for (PageId id : StartupClearList()) pages_.clear(id);
  for (PageId id : StartupHideList()) HidePage(id);
}

void Main::ReadUserSettings() {
  const QString section = ctx_.profile.ModelName;
  const QString idioma = QStringLiteral("Idioma");
  const QString comPort = QStringLiteral("ComPort");
  if (SettingsStore::get(section, idioma).isEmpty() ||
      SettingsStore::get(section, comPort).isEmpty()) {
    SettingsStore::set(section, comPort, QStringLiteral("1"));
    options_.askLanguage();
    SettingsStore::set(section, idioma, QString::number(Lang::instance().LangSel));
  }
  // A number that does not fit a language number counts as no number.
  Lang::instance().LangSel = toInt16(Val(SettingsStore::get(section, idioma))).value_or(0);
}

void Main::BuildTree() {
  QHash<QString, QTreeWidgetItem*> byKey;
  for (const TreeNode& node : BuildNodeTable(ctx_.profile)) {
    QTreeWidgetItem* item = node.parent.isEmpty() ? new QTreeWidgetItem(Tree)
                                                  : new QTreeWidgetItem(byKey.value(node.parent));
    item->setText(0, node.text);
    item->setData(0, kKeyRole, node.key);
    byKey.insert(node.key, item);
  }
  if (Tree->topLevelItemCount() > 0) Tree->topLevelItem(0)->setExpanded(true);
}

void Main::HidePage(PageId id) {
  Page* page = pages_.page(id);
  page->hide();
  if (page == onShow_) {
    onShow_ = nullptr;
    page->deactivated();
  }
}

void Main::NodeClick(const QString& key) {
  for (PageId id : NavigationHideList()) HidePage(id);
  // A page outside the hide list (the MODBUS page) must not stay on show.
  if (onShow_) HidePage(onShow_->pageId());
  const std::optional<NavTarget> target = LookUpNavKey(key);
  if (!target) return;
  if (target->index)
    if (ConfigPage* cp = pages_.configPage(target->page)) cp->ChangeIndex(*target->index);
  Page* page = pages_.page(target->page);
  page->move(0, 0);
  page->show();
  page->raise();
  onShow_ = page;
  page->activated();
}

void Main::closeEvent(QCloseEvent* event) {
  event->accept();
  Exit();
}

void Main::Exit() {
  if (exiting_) return;
  exiting_ = true;
  const QString section = ctx_.profile.ModelName;
  QString port;
  if (auto* general = dynamic_cast<GeneralPageRole*>(pages_.existing(PageId::General)))
    port = general->SelectedPortItem().mid(3, 3);  // "COM 12" -> " 12"
  // Without a selected port the stored one stays: only its emptiness is ever
  // read, and an empty one would ask for the language at every start.
  if (!port.isEmpty()) SettingsStore::set(section, QStringLiteral("ComPort"), port);
  SettingsStore::set(section, QStringLiteral("Idioma"), numText(Lang::instance().LangSel));
  hide();
  for (PageId id : ExitCloseList())
    if (Page* page = pages_.existing(id)) page->close();
  options_.endProcess();
}

}  // namespace talvo
