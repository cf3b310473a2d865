#pragma once
// The flag alarm page Flags: the alarm on one of the unit's flags F0 to F15
// at a time, configuration 0 only, in the shared alarm frame with no value
// boxes, no enabling flag and no "Valor nominal". Sections "FLAG 0" to
// "FLAG 15".
#include <array>

#include "model/logic_records.h"
#include "pages/digital/channel_page.h"

namespace talvo {

class FlagsPage : public ChannelPage {
  Q_OBJECT
 public:
  explicit FlagsPage(AppContext& ctx, QWidget* parent = nullptr);

  // How the page describes its alarm frame.
  static AlarmFrameSpec frameSpec();

 protected:
  int recordCount() const override { return int(flags().size()); }
  int filedRecords() const override { return kFlagAlarmsUsed; }
  QString sectionName(int record) const override { return FlagAlarm::SectionName(record); }
  std::span<AlarmConfig> alarmsOf(int record) override { return flags()[record].Alarms; }
  void loadOwnText() override { setNumberedTitle("Alarma en flag "); }
  // A flag alarm has nothing of its own beside the frame.
  void clearOwn(int) override {}
  void loadOwn() override {}
  void storeOwn() override {}
  void writeOwnKeys(KeyWriter&, int) override {}
  void readOwnKeys(KeyReader&, int) override {}

 private:
  std::array<FlagAlarm, kFlagAlarmEntries>& flags() const { return model().FlagAlarms; }
};

}  // namespace talvo
