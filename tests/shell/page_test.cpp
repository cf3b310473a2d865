// The page base: build once, load step at creation and on ChangeIndex by kind;
// the registry's creation on first use.
#include "shell/page.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "app/page_table.h"
#include "shell/page_registry.h"
#include "shell/recording_pages.h"

namespace talvo::test {
namespace {

using Kind = ConfigPageBase::IndexKind;

// Tests the registry without a main window: a bare widget serves as the client area and the log
// records what the pages run.
class PageTest : public ::testing::Test {
 protected:
  // A registry whose Caudal page is a recording page of the given kind.
  Pages& registry(Kind kind) {
    std::map<PageId, PageFactory> overrides = recordingPages(log_);
    overrides[PageId::Caudal] = [this, kind](AppContext& ctx, QWidget* parent) -> Page* {
      return new RecordingPage(ctx, PageId::Caudal, kind, log_, parent);
    };
    // Replaces the registry of an earlier call, so a reference returned before is no longer valid.
    pages_ = std::make_unique<Pages>(ctx_, &client_, StandardPages(), overrides);
    return *pages_;
  }

  AppContext ctx_;
  QWidget client_;
  CallLog log_;
  std::unique_ptr<Pages> pages_;
};

TEST_F(PageTest, CreatedOnFirstUseHiddenWithBuildAndLoadStepOnce) {
  Pages& pages = registry(Kind::Channel);
  EXPECT_FALSE(pages.exists(PageId::Caudal));
  QWidget* w = pages.widget(PageId::Caudal);
  EXPECT_TRUE(pages.exists(PageId::Caudal));
  EXPECT_EQ(w->parentWidget(), &client_);
  // Asked relative to the client widget, because that widget is itself never shown.
  EXPECT_FALSE(w->isVisibleTo(&client_));
  EXPECT_EQ(pages.configPage(PageId::Caudal), dynamic_cast<ConfigPage*>(w));
  EXPECT_EQ(log_.calls, (std::vector<std::string>{"Caudal.build", "Caudal.loadStep"}));
  // Reached again: the same page, nothing run.
  pages.widget(PageId::Caudal);
  pages.configPage(PageId::Caudal);
  EXPECT_EQ(log_.calls.size(), 2u);
}

TEST_F(PageTest, ShownOnlyPagesAreNoConfigurationPages) {
  Pages& pages = registry(Kind::Channel);
  for (PageId id :
       {PageId::T_Real_Talvo, PageId::Firm, PageId::Terminal, PageId::Test, PageId::TestVX2}) {
    // The answer is null, but asking still creates the page, as the next check shows.
    EXPECT_EQ(pages.configPage(id), nullptr);
    EXPECT_TRUE(pages.exists(id));
  }
}

TEST_F(PageTest, ChangeIndexByKindRerunsTheLoadStepButNeverTheBuild) {
  struct Case {
    Kind kind;
    std::vector<std::string> calls;
    int16_t indexAfter;
  };
  // What ChangeIndex(5) must do for each kind. Channel stores the old record, takes index 5 and
  // loads; Reload runs the same steps but stays at 0; SingleRecord calls LoadData in place of the
  // load step; None does nothing.
  const Case cases[] = {
      {Kind::Channel, {"Caudal.StoreData", "Caudal.loadStep"}, 5},
      {Kind::Reload, {"Caudal.StoreData", "Caudal.loadStep"}, 0},
      {Kind::SingleRecord, {"Caudal.StoreData", "Caudal.LoadData"}, 0},
      {Kind::None, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    log_.calls.clear();
    // Each case gets a new registry, so its page starts at index 0.
    auto* page = dynamic_cast<ConfigPageBase*>(registry(c.kind).configPage(PageId::Caudal));
    log_.calls.clear();
    // The qualified call goes past the recording page's override to the base code, so no
    // "ChangeIndex" entry is logged.
    page->ConfigPageBase::ChangeIndex(5);
    EXPECT_EQ(log_.calls, c.calls);
    EXPECT_EQ(page->ChannelIndex(), c.indexAfter);
    log_.calls.clear();
    // Leaving the page stores its controls whatever the kind, None included.
    page->deactivated();
    EXPECT_EQ(log_.calls, std::vector<std::string>{"Caudal.StoreData"});
  }
}

TEST_F(PageTest, RecordOnlyClearDoesNotCreateThePage) {
  // Built without overrides, so the standard pages themselves are used.
  Pages pages(ctx_, &client_, StandardPages());
  // Clearing GPRS needs only its record, so no page is created for it.
  pages.clear(PageId::GPRS);
  EXPECT_FALSE(pages.exists(PageId::GPRS));
  pages.clear(PageId::Caudal);  // shows its records: creates the page
  EXPECT_TRUE(pages.exists(PageId::Caudal));
  // Once the page exists its own Clear runs.
  pages.widget(PageId::GPRS);
  pages.clear(PageId::GPRS);
  EXPECT_TRUE(pages.exists(PageId::GPRS));
}

}  // namespace
}  // namespace talvo::test
