#pragma once
// The pages of the run, created on first use as hidden children of the main
// window's client area.
//
// A page joins the tool by its entry in the page table that the registry's
// maker hands it (the program's is app/page_table.cpp): its id, how it is
// made (a constructor taking the context and the parent widget), and, for a
// page whose Clear touches only records, that record reset, which the
// registry runs without creating the page. The shell knows no page.
#include <array>
#include <functional>
#include <map>
#include <vector>

#include "shell/app_context.h"
#include "shell/config_page.h"

class QWidget;

namespace talvo {

class Page;

using PageFactory = std::function<Page*(AppContext&, QWidget* parent)>;

struct PageRegistration {
  PageId id;
  PageFactory create;
  void (*clearRecords)(AppContext&) = nullptr;
};

inline constexpr int kPageCount = int(PageId::TestVX2) + 1;

class Pages : public PageRegistry {
 public:
  // `table` holds one entry per PageId; `overrides` replace the factory of
  // single pages (tests put recording pages in).
  Pages(AppContext& ctx, QWidget* clientArea, std::vector<PageRegistration> table,
        const std::map<PageId, PageFactory>& overrides = {});

  ConfigPage* configPage(PageId id) override;
  QWidget* widget(PageId id) override;
  bool exists(PageId id) const override { return pages_[index(id)] != nullptr; }
  void clear(PageId id) override;

  // The page, created on first use.
  Page* page(PageId id);
  // The page if it exists, without creating it.
  Page* existing(PageId id) const { return pages_[index(id)]; }

 private:
  static int index(PageId id) { return int(id); }

  AppContext& ctx_;
  QWidget* clientArea_;
  std::array<PageRegistration, kPageCount> table_{};
  std::array<Page*, kPageCount> pages_{};
};

}  // namespace talvo
