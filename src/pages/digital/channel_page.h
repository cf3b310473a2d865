#pragma once
// The channel page pattern: a configuration page that shows one record of
// an array at a time with its alarm configurations in the shared alarm
// frame. The base carries ChannelIndex and ConfigIndex, the load step, the
// configuration switch, the load and store order, Clear, the file sections,
// the action-list buttons and the one-second field check; a page adds its
// own controls, fields and keys through the hooks below.
//
// A page's constructor builds its own controls and ends with formLoad().
#include <QWidget>
#include <functional>
#include <span>

#include "pages/digital/alarm_frame.h"
#include "pages/digital/alarm_keys.h"
#include "shell/config_page.h"

class QHBoxLayout;
class QLabel;
class QTimer;

namespace talvo {

class ChannelPage : public QWidget, public ConfigPage {
  Q_OBJECT
 public:
  ~ChannelPage() override;

  // ConfigPage.
  void LoadText() override;
  void ChangeIndex(int16_t newIndex) override;
  void Clear() override;
  void LoadData() override;
  void SaveConf() override;
  void RestoreConf() override;

  // The page stops being the active page: the controls go into the record.
  void Deactivate();
  // One tick of the page's one-second timer: the field check.
  void tick();

  int16_t channelIndex() const { return ChannelIndex; }
  int16_t configIndex() const { return ConfigIndex; }
  AlarmFrame& frame() { return *frame_; }
  QLabel* title() { return Titulo; }

  // Edits one action list modally and puts the result into `list`: copies
  // slots 0..7 through the shared action buffer to the action-list editor
  // and back. Tests and the shell set it; unset, the buttons do nothing.
  static std::function<void(ActionList& list)>& actionExchange();

 protected:
  ChannelPage(AlarmFrameSpec spec, QWidget* parent);

  // The load step: the page's own lists, the flag list, LoadText, LoadData,
  // the enabling rule, then configuration 0.
  void formLoad();
  // The controls into record ChannelIndex, configuration ConfigIndex; each
  // field by itself.
  void StoreData();

  // What a page gives.
  virtual int recordCount() const = 0;  // records in the model's array
  virtual int filedRecords() const = 0;  // records 0..n-1 cleared and filed
  virtual QString sectionName(int record) const = 0;
  virtual std::span<AlarmConfig> alarmsOf(int record) = 0;
  virtual void loadOwnText() = 0;  // title and the page's own captions
  virtual void clearOwn(int record) = 0;  // the record's own defaults
  virtual void loadOwn() = 0;   // own controls of record ChannelIndex, before the frame
  virtual void storeOwn() = 0;  // own fields, before the frame
  virtual void writeOwnKeys(KeyWriter& out, int record) = 0;
  virtual void readOwnKeys(KeyReader& in, int record) = 0;
  // Optional.
  virtual void fillOwnLists() {}  // the load step's first step
  virtual void loadOwnAfter() {}  // own controls shown after the frame
  virtual void storeOwnAfter() {}
  virtual void tickOwn() {}  // own boxes of the one-second check

  bool validChannel() const { return ChannelIndex >= 0 && ChannelIndex < recordCount(); }

  int16_t ChannelIndex = 0;
  int16_t ConfigIndex = 0;
  int16_t InterfaceCode = 0;  // the interface option last chosen, where a page has them
  QLabel* Titulo{};
  // The row under the title that holds the page's own frames.
  QHBoxLayout* ownRow{};

 private:
  void chooseConfig(int k);
  void editActions(AlarmField list);

  AlarmFrame* frame_{};
  QTimer* timer_{};
};

}  // namespace talvo
