#pragma once
// Pages that record what is done to them, for pinning the call sequences of
// start-up and navigation.
#include <QString>
#include <map>
#include <string>
#include <vector>

#include "shell/page.h"
#include "shell/page_registry.h"

namespace talvo::test {

struct CallLog {
  std::vector<std::string> calls;
  void add(const char* page, const std::string& what) {
    calls.push_back(std::string(page) + "." + what);
  }
  // The entries that end with `what` ("build", "Clear").
  std::vector<std::string> only(const std::string& what) const;
};

const char* pageName(PageId id);
bool isShownOnlyPage(PageId id);

class RecordingPage : public ConfigPageBase {
 public:
  RecordingPage(AppContext& ctx, PageId id, IndexKind kind, CallLog& log, QWidget* parent);

  void LoadText() override { log_.add(name_, "LoadText"); }
  void ChangeIndex(int16_t newIndex) override;
  void Clear() override { log_.add(name_, "Clear"); }
  void LoadData() override { log_.add(name_, "LoadData"); }
  void SaveConf() override { log_.add(name_, "SaveConf"); }
  void RestoreConf() override { log_.add(name_, "RestoreConf"); }
  void activated() override { log_.add(name_, "show"); }

 protected:
  void StoreData() override { log_.add(name_, "StoreData"); }
  void build() override { log_.add(name_, "build"); }
  void loadStep() override { log_.add(name_, "loadStep"); }

 private:
  CallLog& log_;
  const char* name_;
};

class RecordingShownPage : public Page {
 public:
  RecordingShownPage(AppContext& ctx, PageId id, CallLog& log, QWidget* parent);
  void activated() override { log_.add(name_, "show"); }
  void deactivated() override { log_.add(name_, "hidden"); }

 protected:
  void build() override { log_.add(name_, "build"); }
  void loadStep() override { log_.add(name_, "loadStep"); }

 private:
  CallLog& log_;
  const char* name_;
};

// Recording pages for every page id: configuration pages of the channel kind,
// the shown-only pages as such.
std::map<PageId, PageFactory> recordingPages(CallLog& log);

}  // namespace talvo::test
