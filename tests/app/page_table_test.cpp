// The program's page table: every page once, made with its own id.
#include "app/page_table.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "shell/page.h"

namespace talvo::test {
namespace {

TEST(PageTable, StandardTableHasEveryPageOnceWithItsOwnId) {
  AppContext ctx;
  QWidget client;
  std::vector<int> seen(kPageCount, 0);
  for (const PageRegistration& r : StandardPages()) ++seen[int(r.id)];
  EXPECT_EQ(seen, std::vector<int>(kPageCount, 1));
  Pages pages(ctx, &client, StandardPages());
  for (int i = 0; i < kPageCount; ++i) {
    auto* page = dynamic_cast<Page*>(pages.widget(PageId(i)));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->pageId(), PageId(i));
    EXPECT_TRUE(page->initialised());
  }
}

}  // namespace
}  // namespace talvo::test
