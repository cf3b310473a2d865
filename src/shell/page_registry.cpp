/*
 * Creates each page at the first request for it and keeps it in a slot by PageId, so later
 * requests get the same object.
 */
#include "shell/page_registry.h"

#include "shell/page.h"

namespace talvo {

Pages::Pages(AppContext& ctx, QWidget* clientArea, std::vector<PageRegistration> table,
             const std::map<PageId, PageFactory>& overrides)
    : ctx_(ctx), clientArea_(clientArea) {
  for (PageRegistration& r : table) table_[index(r.id)] = std::move(r);
  // Applied after the table so that the override wins; the entry keeps its clearRecords.
  for (const auto& [id, factory] : overrides) table_[index(id)].create = factory;
}

Page* Pages::page(PageId id) {
  Page*& slot = pages_[index(id)];
  if (!slot) {
    Page* p = table_[index(id)].create(ctx_, clientArea_);
    p->hide();
    slot = p;  // before the load step, which may reach the page through the registry
    p->initialise();
  }
  return slot;
}

ConfigPage* Pages::configPage(PageId id) { return dynamic_cast<ConfigPage*>(page(id)); }

QWidget* Pages::widget(PageId id) { return page(id); }

void Pages::clear(PageId id) {
  const PageRegistration& r = table_[index(id)];
  // Resetting the records alone would leave an existing page's controls as they were, so that
  // page's own Clear runs instead.
  if (!exists(id) && r.clearRecords) {
    r.clearRecords(ctx_);
    return;
  }
  if (ConfigPage* p = configPage(id)) p->Clear();
}

}  // namespace talvo
