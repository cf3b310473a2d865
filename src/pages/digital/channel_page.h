#pragma once
// The channel page pattern: a configuration page that shows one record of
// an array at a time with its alarm configurations in the shared alarm
// frame. The base carries ConfigIndex, the load step, the configuration
// switch, the load and store order, Clear, the file sections, the action
// buttons and the one-second field check; a page adds its own controls,
// fields and keys through the hooks below and describes its frame with an
// AlarmFrameSpec.
#include <span>
#include <vector>

#include "model/alarm_keys.h"
#include "pages/digital/alarm_frame.h"
#include "shell/page.h"

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QRadioButton;
class QTimer;

namespace talvo {

class ChannelPage : public ConfigPageBase {
  Q_OBJECT
 public:
  ~ChannelPage() override;

  // ConfigPage; ChangeIndex is ConfigPageBase's (store, index, load step).
  void LoadText() override;
  void Clear() override;
  void LoadData() override;
  void SaveConf() override;
  void RestoreConf() override;

  // One tick of the page's one-second timer: the field check.
  void tick();

  int16_t configIndex() const { return ConfigIndex; }
  // The interface code the next store writes, where a page has interface
  // options: that of the option last chosen, or the record's own when it
  // names no option.
  int16_t interfaceCode() const { return InterfaceCode; }
  AlarmFrame& frame() { return *frame_; }
  QLabel* title() const { return Titulo; }

 protected:
  ChannelPage(AppContext& ctx, PageId id, AlarmFrameSpec desc, QWidget* parent);

  // The load step: the page's own lists, the flag list, LoadText, LoadData,
  // the enabling rule, then configuration 0.
  void loadStep() override;
  // The controls into record ChannelIndex, configuration ConfigIndex; each
  // field by itself.
  void StoreData() override;

  // What a page gives.
  virtual int recordCount() const = 0;    // records in the model's array
  virtual int filedRecords() const = 0;   // records 0..n-1 cleared and filed
  virtual QString sectionName(int record) const = 0;
  virtual std::span<AlarmConfig> alarmsOf(int record) = 0;
  virtual void loadOwnText() = 0;         // title and the page's own captions
  virtual void clearOwn(int record) = 0;  // the record's own defaults
  virtual void loadOwn() = 0;   // own controls of record ChannelIndex, before the frame
  virtual void storeOwn() = 0;  // own fields, before the frame
  virtual void writeOwnKeys(KeyWriter& out, int record) = 0;
  virtual void readOwnKeys(KeyReader& in, int record) = 0;
  // Optional.
  virtual void fillOwnLists() {}  // the load step's first step
  virtual void loadOwnAfter() {}  // own controls shown after the frame
  virtual void storeOwnAfter() {}
  virtual void tickOwn() {}       // own boxes of the one-second check

  // A frame of the page's own row: `widgets` side by side in it (one under
  // the other when `vertical`).
  static QGroupBox* frameWith(const char* name, const char* title, QWidget* parent,
                              std::initializer_list<QWidget*> widgets, bool vertical = false);
  // Title text: the translation of `text` and the channel number with its
  // leading blank ("Configuracion entrada digital " gives "...digital  8").
  void setNumberedTitle(const char* text);
  bool validChannel() const { return ChannelIndex() >= 0 && ChannelIndex() < recordCount(); }

  // An interface option and the code it stands for.
  struct InterfaceOption {
    int16_t code;
    QRadioButton* option;
  };
  // The page's interface options: each, once selected (by a click or from
  // code), makes its code the one chosen.
  void followInterfaceOptions(std::initializer_list<InterfaceOption> options);
  void followInterfaceOption(int16_t code, QRadioButton* option);
  // Selects the option of `code`, and the code becomes the one chosen, also
  // when its option was selected already. A code that no option stands for
  // (from a file or the unit) selects none and is kept, so that the next
  // store writes it back unchanged.
  void interfaceToOptions(int16_t code);
  // The page's own rule for the interface code just chosen (InterfaceCode
  // holds it already), a code no option stands for included.
  virtual void interfaceChosen(int16_t code) { (void)code; }

  int16_t ConfigIndex = 0;
  int16_t InterfaceCode = 0;  // the interface option last chosen, where a page has them
  QLabel* Titulo{};
  // The row under the title that holds the page's own frames.
  QHBoxLayout* ownRow{};

 private:
  void chooseConfig(int k);
  void editActions(AlarmField list);
  void chooseInterface(int16_t code);

  AlarmFrame* frame_{};
  QTimer* timer_{};
  std::vector<InterfaceOption> interfaceOptions_;
};

}  // namespace talvo
