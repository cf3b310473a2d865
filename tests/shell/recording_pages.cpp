#include "shell/recording_pages.h"

namespace talvo::test {

// The dot is part of the compared ending, so "build" matches "Caudal.build" but would not match
// "Caudal.rebuild". Order and duplicates are kept.
std::vector<std::string> CallLog::only(const std::string& what) const {
  std::vector<std::string> out;
  const std::string tail = "." + what;
  for (const std::string& c : calls)
    if (c.size() > tail.size() && c.compare(c.size() - tail.size(), tail.size(), tail) == 0)
      out.push_back(c);
  return out;
}

const char* pageName(PageId id) {
  // The id's number is the index, so the names must stand in the order of PageId.
  static const char* const names[] = {
      "Caudal",  "E_Digital", "E_Analog",     "E_Aux",  "E_MODBUS", "E_OneWire", "E_Math",  "Flags",
      "CTimer",  "WTimer",    "MTimer",       "LTimer", "Grupos",   "Anodix",    "General", "GPRS",
      "Aut_Voz", "Macros",    "T_Real_Talvo", "Firm",   "Terminal", "Test",      "TestVX2"};
  return names[int(id)];
}

bool isShownOnlyPage(PageId id) {
  return id == PageId::T_Real_Talvo || id == PageId::Firm || id == PageId::Terminal ||
         id == PageId::Test || id == PageId::TestVX2;
}

RecordingPage::RecordingPage(AppContext& ctx, PageId id, IndexKind kind, CallLog& log,
                             QWidget* parent)
    : ConfigPageBase(ctx, id, kind, parent), log_(log), name_(pageName(id)) {}

void RecordingPage::ChangeIndex(int16_t newIndex) {
  // Logged before the base class runs, so whatever that call records in turn comes after this
  // entry. The other recorded calls do nothing but log.
  log_.add(name_, "ChangeIndex " + std::to_string(newIndex));
  ConfigPageBase::ChangeIndex(newIndex);
}

RecordingShownPage::RecordingShownPage(AppContext& ctx, PageId id, CallLog& log, QWidget* parent)
    : Page(ctx, id, parent), log_(log), name_(pageName(id)) {}

std::map<PageId, PageFactory> recordingPages(CallLog& log) {
  std::map<PageId, PageFactory> out;
  for (int i = 0; i < kPageCount; ++i) {
    const PageId id = PageId(i);
    // Both factories copy the id but hold the log by reference, so the log must outlive the map
    // and the pages.
    if (isShownOnlyPage(id))
      out[id] = [id, &log](AppContext& ctx, QWidget* parent) -> Page* {
        return new RecordingShownPage(ctx, id, log, parent);
      };
    else
      out[id] = [id, &log](AppContext& ctx, QWidget* parent) -> Page* {
        return new RecordingPage(ctx, id, ConfigPageBase::IndexKind::Channel, log, parent);
      };
  }
  return out;
}

}  // namespace talvo::test
