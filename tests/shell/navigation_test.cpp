// The navigation tree of the edition, and what a click on a node does.
#include "shell/navigation.h"

#include <gtest/gtest.h>

#include <QTreeWidget>

#include "link/general_page.h"
#include "shell/main_fixture.h"
#include "shell/page.h"
#include "shell/recording_pages.h"
#include "support/temp_lang.h"

namespace talvo::test {
namespace {

// One tree node in flat form. The parent is held by key, so comparing two vectors checks texts,
// nesting and order at once.
struct Node {
  QString key, parent, text;
  bool operator==(const Node&) const = default;
};

// Lets a failed comparison print readable nodes, such as "CTimer <Timer> Ciclicos".
std::ostream& operator<<(std::ostream& os, const Node& n) {
  return os << n.key.toStdString() << " <" << n.parent.toStdString() << "> "
            << n.text.toStdString();
}

// The tree in pre-order, as the user sees it from the top.
std::vector<Node> treeNodes(QTreeWidget* tree) {
  std::vector<Node> out;
  // The lambda calls itself through this variable, which needs a declared type; with auto it could
  // not name itself.
  std::function<void(QTreeWidgetItem*, const QString&)> walk = [&](QTreeWidgetItem* item,
                                                                   const QString& parent) {
    // The key sits in the user role of column 0, apart from the text on show, so a translated text
    // leaves it unchanged.
    const QString key = item->data(0, Qt::UserRole).toString();
    // Pushed before the children are walked, which gives the pre-order.
    out.push_back({key, parent, item->text(0)});
    for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), key);
  };
  // Top-level nodes get an empty parent key, as "Talvo" has in expectedTree.
  for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i), QString());
  return out;
}

// Adds numbered children: prefix "Caudal_" with count 8 gives Caudal_0 to Caudal_7 with the texts
// 0 to 7. The parent is passed separately because it can't always be had from the prefix: Flag_0
// hangs under Flags.
void addRange(std::vector<Node>& v, const QString& prefix, const QString& parent, int count) {
  for (int i = 0; i < count; ++i)
    v.push_back({prefix + QString::number(i), parent, QString::number(i)});
}

// A timer kind has four nodes of four channels each. The key joins the bounds with an underscore
// and the text with a hyphen, and the lower bound is the index a click passes on: CTimer8_11 gives
// 8.
void addTimerKind(std::vector<Node>& v, const QString& key, const QString& text) {
  v.push_back({key, "Timer", text});
  v.push_back({key + "0_3", key, "0-3"});
  v.push_back({key + "4_7", key, "4-7"});
  v.push_back({key + "8_11", key, "8-11"});
  v.push_back({key + "12_15", key, "12-15"});
}

// The order of the pushes is the order expected on screen, so a node added to the tree must be
// added here at the same place. With a count of 0 the whole analog branch is absent, its heading
// included.
std::vector<Node> expectedTree(int analogCount) {
  std::vector<Node> v;
  v.push_back({"Talvo", "", "KTV640"});
  v.push_back({"General", "Talvo", "General"});
  v.push_back({"Timer", "Talvo", "Temporizadores"});
  addTimerKind(v, "CTimer", "Ciclicos");
  addTimerKind(v, "WTimer", "Semanales");
  addTimerKind(v, "MTimer", "Mensuales");
  addTimerKind(v, "LTimer", "Largos");
  if (analogCount > 0) {
    v.push_back({"E_Analog", "Talvo", "E.Analogicas"});
    addRange(v, "E_Analog_", "E_Analog", analogCount);
  }
  v.push_back({"E_OneWire", "Talvo", "Sondas"});
  addRange(v, "E_OneWire_", "E_OneWire", 4);
  v.push_back({"E_Digital", "Talvo", "E.Digitales"});
  addRange(v, "E_Digital_", "E_Digital", 8);
  // A ninth child that goes on with the numbering but has a text of its own, so addRange can't
  // supply it.
  v.push_back({"E_Digital_8", "E_Digital", "Fallo red"});
  v.push_back({"Caudal", "Talvo", "Caudalimetros"});
  addRange(v, "Caudal_", "Caudal", 8);
  v.push_back({"E_Math", "Talvo", "C.Matematicos"});
  addRange(v, "E_Math_", "E_Math", 4);
  v.push_back({"Flags", "Talvo", "Flags"});
  addRange(v, "Flag_", "Flags", 16);
  v.push_back({"GPRS", "Talvo", "GPRS"});
  v.push_back({"Macros", "Talvo", "Macros"});
  v.push_back({"T_Real", "Talvo", "T.Real"});
  v.push_back({"Firmware", "Talvo", "Firmware"});
  v.push_back({"Terminal", "Talvo", "Terminal"});
  return v;
}

class NavigationTest : public MainFixture {
 protected:
  // Runs after the fixture's constructor and before the test body, so the settings are stored by
  // the time start() reads them.
  NavigationTest() { storeNormalSettings(); }
  // The pages of the client area that are on show.
  std::vector<PageId> visiblePages() {
    // Pages not created yet come back null and are skipped. isVisibleTo asks whether a page would
    // show if the client area did, so the answer also holds in tests that never show the main
    // window. The result is in PageId order.
    std::vector<PageId> out;
    for (int i = 0; i < kPageCount; ++i)
      if (Page* p = main().pages().existing(PageId(i)); p && p->isVisibleTo(main().clientArea()))
        out.push_back(PageId(i));
    return out;
  }
};

TEST_F(NavigationTest, TreeOfThisEditionNodeByNode) {
  start();
  EXPECT_EQ(treeNodes(main().Tree), expectedTree(0));
  // Only the root is expanded.
  QTreeWidgetItem* root = main().Tree->topLevelItem(0);
  EXPECT_TRUE(root->isExpanded());
  for (int i = 0; i < root->childCount(); ++i) EXPECT_FALSE(root->child(i)->isExpanded());
}

TEST_F(NavigationTest, AnalogCountTwoAddsTheAnalogNodesAfterTheTimers) {
  // The profile has to be set before start(), which builds the tree from it.
  options_.profile.AnalogCount = 2;
  start();
  main().show();
  EXPECT_EQ(treeNodes(main().Tree), expectedTree(2));
  for (int i = 0; i < 2; ++i) {
    main().NodeClick("E_Analog_" + QString::number(i));
    ASSERT_EQ(visiblePages(), std::vector<PageId>{PageId::E_Analog});
    // The channel index belongs to ConfigPageBase, so the page on show is cast to it first; a page
    // of another type would give null.
    auto* page = dynamic_cast<ConfigPageBase*>(main().pageOnShow());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ChannelIndex(), i);
  }
}

TEST_F(NavigationTest, TreeTranslatesOnlyTheNamedTexts) {
  // A table that gives every text of the tree, translated or not, an English
  // form: only the texts the tree passes through the table may show it.
  test::TempLang lang;
  // The first line names the languages; each later line gives a text in the same column order.
  QStringList lines = {QString::fromUtf8("{Español}{English}")};
  QStringList sources = {"KTV640", "General", "Temporizadores", "Ciclicos", "Semanales",
                         "Mensuales", "Largos", "0-3", "4-7", "8-11", "12-15", "Sondas",
                         "E.Digitales", "Fallo red", "Caudalimetros", "C.Matematicos", "Flags",
                         "GPRS", "Macros", "T.Real", "Firmware", "Terminal"};
  // The channel numbers are in the table too, so a tree that translated them would show "en:7" and
  // fail.
  for (int i = 0; i < 16; ++i) sources << QString::number(i);
  for (const QString& s : sources) lines << "{" + s + "}{en:" + s + "}";
  lang.write(lines);
  // Selects the English column, and must be stored before start() for the tree to be built in that
  // language.
  storeSetting("Idioma", " 2");
  start();
  // The product name, the timer ranges, the channel numbers, GPRS, Firmware and Terminal are left
  // out: they must keep their own text although the table has an English form for them.
  const QStringList translated = {"General", "Temporizadores", "Ciclicos", "Semanales",
                                  "Mensuales", "Largos", "Sondas", "E.Digitales", "Fallo red",
                                  "Caudalimetros", "C.Matematicos", "Flags", "Macros", "T.Real"};
  std::vector<Node> expected = expectedTree(0);
  for (Node& n : expected)
    if (translated.contains(n.text)) n.text = "en:" + n.text;
  EXPECT_EQ(treeNodes(main().Tree), expected);
}

// A key, the page it must show and the index that page must receive; for a timer range this is its
// first channel.
struct KeyCase {
  const char* key;
  PageId page;
  int index;  // -1: only shown
};

class NavigationKeyTest : public NavigationTest {
 protected:
  CallLog log_;
};

TEST_F(NavigationKeyTest, EachKeyShowsItsPageWithItsArgument) {
  // NodeClick works from the key alone, so the list also holds keys with no node in this edition's
  // tree, such as MODBUS_31, Grupos and PCAT.
  const KeyCase cases[] = {
      {"E_Digital_8", PageId::E_Digital, 8},
      {"E_Digital_0", PageId::E_Digital, 0},
      {"CTimer8_11", PageId::CTimer, 8},
      {"WTimer12_15", PageId::WTimer, 12},
      {"MTimer4_7", PageId::MTimer, 4},
      {"LTimer0_3", PageId::LTimer, 0},
      {"Caudal_7", PageId::Caudal, 7},
      {"E_Analog_3", PageId::E_Analog, 3},
      {"E_OneWire_3", PageId::E_OneWire, 3},
      {"E_Math_2", PageId::E_Math, 2},
      {"Flag_15", PageId::Flags, 15},
      {"MODBUS_31", PageId::E_MODBUS, 31},
      {"E_Aux_3", PageId::E_Aux, 3},
      {"General", PageId::General, 0},
      {"GPRS", PageId::GPRS, 0},
      {"Grupos", PageId::Grupos, 0},
      {"Aut_Voz", PageId::Aut_Voz, 0},
      {"Macros", PageId::Macros, -1},
      {"T_Real", PageId::T_Real_Talvo, -1},
      {"Firmware", PageId::Firm, -1},
      {"Terminal", PageId::Terminal, -1},
      {"PCAT", PageId::Anodix, -1},
      {"TEST", PageId::TestVX2, -1},
  };
  options_.pageOverrides = recordingPages(log_);
  start();
  main().show();
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.key);
    // Drops the calls of the previous click, so that only this one is judged.
    log_.calls.clear();
    main().NodeClick(c.key);
    const std::string name = pageName(c.page);
    std::vector<std::string> changes;
    // The click also logs the storing of the page left and, the first time, the creation of pages,
    // so the index changes are picked out.
    for (const std::string& call : log_.calls)
      if (call.find(".ChangeIndex") != std::string::npos) changes.push_back(call);
    // E_Digital_8 must give exactly one call, "E_Digital.ChangeIndex 8"; a page that is only shown
    // must get none.
    if (c.index >= 0)
      EXPECT_EQ(changes,
                std::vector<std::string>{name + ".ChangeIndex " + std::to_string(c.index)});
    else
      EXPECT_TRUE(changes.empty());
    ASSERT_FALSE(log_.calls.empty());
    // Showing comes last, so the page already holds its data when it appears.
    EXPECT_EQ(log_.calls.back(), name + ".show");
    EXPECT_EQ(visiblePages(), std::vector<PageId>{c.page});
    EXPECT_EQ(main().pageOnShow()->pos(), QPoint(0, 0));
  }
}

TEST_F(NavigationKeyTest, KeysWithoutPageLeaveTheClientAreaEmpty) {
  options_.pageOverrides = recordingPages(log_);
  start();
  main().show();
  // Headings, numbers just past the range (MODBUS_31 and E_Digital_8 are accepted, 32 and 9 are
  // not), keys in the wrong letter case and the empty key.
  for (const char* key :
       {"Talvo", "Timer", "CTimer", "E_Digital", "Caudal", "Flags", "E_OneWire", "E_Math", "MODBUS",
        "E_Analog", "MODBUS_32", "E_Digital_9", "e_digital_1", "general", ""}) {
    SCOPED_TRACE(key);
    // Puts a page on show before each key, so there is one to leave and store.
    main().NodeClick("Caudal_1");
    log_.calls.clear();
    main().NodeClick(key);
    EXPECT_TRUE(visiblePages().empty());
    EXPECT_EQ(main().pageOnShow(), nullptr);
    // The page left stored its controls, and nothing else ran.
    EXPECT_EQ(log_.calls, std::vector<std::string>{"Caudal.StoreData"});
  }
}

TEST_F(NavigationKeyTest, OneClickStoresThePageLeftThenChangesIndexThenShows) {
  options_.pageOverrides = recordingPages(log_);
  start();
  main().NodeClick("Caudal_3");
  // The first click also created pages, and those calls are not part of the order checked here.
  log_.calls.clear();
  main().NodeClick("Caudal_5");
  // StoreData comes twice: once because the page is left, even for another channel of the same
  // page, and once from ChangeIndex, which stores the old record before it loads the new one.
  EXPECT_EQ(log_.calls,
            (std::vector<std::string>{"Caudal.StoreData", "Caudal.ChangeIndex 5",
                                      "Caudal.StoreData", "Caudal.loadStep", "Caudal.show"}));
  log_.calls.clear();
  main().NodeClick("Terminal");
  // Terminal is only shown, so no index change or load step comes between.
  EXPECT_EQ(log_.calls, (std::vector<std::string>{"Caudal.StoreData", "Terminal.show"}));
  log_.calls.clear();
  main().NodeClick("General");
  // A page without records logs "hidden" when it is left, where a configuration page stores its
  // controls.
  EXPECT_EQ(log_.calls,
            (std::vector<std::string>{"Terminal.hidden", "General.ChangeIndex 0",
                                      "General.StoreData", "General.loadStep", "General.show"}));
}

TEST_F(NavigationKeyTest, FirstClickCreatesEveryPageOfTheHideListOnce) {
  options_.pageOverrides = recordingPages(log_);
  start();
  // The order of this list has no meaning; the order of creation is checked below.
  for (PageId id :
       {PageId::Flags, PageId::MTimer, PageId::E_OneWire, PageId::E_Math, PageId::Anodix,
        PageId::E_Aux, PageId::Test, PageId::TestVX2, PageId::Aut_Voz, PageId::GPRS})
    EXPECT_FALSE(main().pages().exists(id)) << pageName(id);
  log_.calls.clear();
  // A heading shows no page, yet the click still goes through the hide list and creates what is
  // missing.
  main().NodeClick("Timer");
  for (int i = 0; i < kPageCount; ++i) EXPECT_TRUE(main().pages().exists(PageId(i))) << i;
  // Created in the order of the hide list, each with its load step once.
  EXPECT_EQ(log_.only("build"),
            (std::vector<std::string>{"E_Math.build", "MTimer.build", "GPRS.build", "Flags.build",
                                      "Anodix.build", "E_Aux.build", "Test.build", "TestVX2.build",
                                      "E_OneWire.build", "Aut_Voz.build"}));
  EXPECT_EQ(log_.only("loadStep").size(), 10u);
  log_.calls.clear();
  // The pages exist now, so a later click must build none.
  main().NodeClick("Flag_2");
  EXPECT_TRUE(log_.only("build").empty());
}

TEST_F(NavigationTest, ChannelPagesKeepTheirRecordUntilTheNextChangeIndex) {
  start();
  main().NodeClick("Caudal_6");
  main().NodeClick("CTimer12_15");
  // Caudal is hidden by now but must still hold index 6; the timer range 12_15 gives 12.
  auto* flow = dynamic_cast<ConfigPageBase*>(main().pages().existing(PageId::Caudal));
  auto* timers = dynamic_cast<ConfigPageBase*>(main().pages().existing(PageId::CTimer));
  EXPECT_EQ(flow->ChannelIndex(), 6);
  EXPECT_EQ(timers->ChannelIndex(), 12);
  EXPECT_EQ(visiblePages(), std::vector<PageId>{PageId::CTimer});
}

TEST_F(NavigationTest, TerminalAndRealTimePagesRaiseTheirFlagsWhileOnShow) {
  start();
  // A reference, so each check reads the state as the last click left it.
  const AppState& s = ctx_->state;
  main().NodeClick("Terminal");
  EXPECT_TRUE(s.TerminalActive);
  EXPECT_FALSE(s.LiveViewActive);
  main().NodeClick("T_Real");
  EXPECT_FALSE(s.TerminalActive);
  EXPECT_TRUE(s.LiveViewActive);
  // If the page were left after being shown instead of before, the flag would end up false here.
  main().NodeClick("T_Real");  // shown again: still active
  EXPECT_TRUE(s.LiveViewActive);
  main().NodeClick("Timer");
  EXPECT_FALSE(s.LiveViewActive);
  EXPECT_FALSE(s.TerminalActive);
}

TEST_F(NavigationTest, TheModbusPageDoesNotStayOnShow) {
  options_.profile.ModbusCount = 2;
  start();
  main().show();
  main().NodeClick("MODBUS_1");
  EXPECT_EQ(visiblePages(), std::vector<PageId>{PageId::E_MODBUS});
  // The comparison is with the full list of visible pages, so a Modbus page still on show beside
  // General would fail it.
  main().NodeClick("General");
  EXPECT_EQ(visiblePages(), std::vector<PageId>{PageId::General});
}

TEST_F(NavigationTest, TreeClickNavigatesByTheNodeKey) {
  start();
  main().show();
  QTreeWidgetItem* root = main().Tree->topLevelItem(0);
  QTreeWidgetItem* gprs = nullptr;
  // The node is found by its text, which works because GPRS is not translated; only direct
  // children of the root are searched.
  for (int i = 0; i < root->childCount(); ++i)
    if (root->child(i)->text(0) == "GPRS") gprs = root->child(i);
  ASSERT_NE(gprs, nullptr);
  // Emitting the tree's own signal runs the window's handler without a mouse event.
  emit main().Tree->itemClicked(gprs, 0);
  EXPECT_EQ(visiblePages(), std::vector<PageId>{PageId::GPRS});
}

TEST_F(NavigationTest, NavigationCanBeDisabledThroughTheContext) {
  start();
  // The call goes to the context, not to the window, and must reach the tree that start() built.
  ctx_->setNavigationEnabled(false);
  EXPECT_FALSE(main().Tree->isEnabled());
  ctx_->setNavigationEnabled(true);
  EXPECT_TRUE(main().Tree->isEnabled());
}

}  // namespace
}  // namespace talvo::test
