#pragma once
// The flow-meter page Caudal: name, engineering unit, enable state, time
// base and pulse ratio of each pulse input, its four alarm configurations
// with thresholds held in pulses and shown in the engineering unit, the
// unit's totaliser count with the set-totaliser dialog, and the pulse ratio
// calculator. Sections "CAUDAL 0" to "CAUDAL 8"; the tree shows 0 to 7.
#include <QPointer>
#include <array>
#include <functional>

#include "model/digital_records.h"
#include "pages/digital/ayuda.h"
#include "pages/digital/channel_page.h"
#include "pages/digital/set_total.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace talvo {

class TotaliserLink;

class CaudalPage : public ChannelPage {
  Q_OBJECT
 public:
  static constexpr int kInputs = 9;  // cleared and filed: 0..8
  static constexpr int kNameLimit = 31;
  static constexpr int kUnitLimit = 9;
  static constexpr int kTimeBaseLimit = 6;
  // The interface codes of the two options.
  static constexpr int16_t kNotEnabled = 0;
  static constexpr int16_t kEnabled = 6;

  explicit CaudalPage(AppContext& ctx, QWidget* parent = nullptr);
  ~CaudalPage() override;

  // How the page describes its alarm frame: "Maximo", "Minimo" and
  // "Histeresis" in the engineering unit, held in pulses; `ratio` gives the
  // ratio of the record on show.
  static AlarmFrameSpec frameSpec(std::function<float()> ratio);

  // The click of "Modificar": the set-totaliser dialog for the input shown,
  // modally; then the totaliser shows the count the dialog read last.
  void Modificar();
  // The click of "Ayuda": the pulse ratio calculator, without waiting for
  // it; while it is open a click brings the same calculator forward.
  void Help();
  // The calculator on show, null when none is open.
  Ayuda* calculator() const { return calculator_; }
  // The set-totaliser dialog while it is open.
  SetTotal* totalDialog() const { return totalDialog_; }
  QGroupBox* FrameInterface{};
  QRadioButton* Int_NoHabil{};
  QRadioButton* Int_Habil{};
  QGroupBox* FrameNombre{};
  QLineEdit* Nombre{};
  QGroupBox* FrameUnidad{};
  QLineEdit* Unidad{};
  QGroupBox* FrameTimeBase{};
  QLineEdit* TimeBase{};
  QLabel* Label8{};
  QGroupBox* FrameConversion{};
  QLabel* Label1{};
  QLineEdit* Ratio{};
  QLabel* RatioUnit{};
  QPushButton* HelpBut{};
  QGroupBox* FrameTotal{};
  QLabel* TotalText{};
  QPushButton* BotonModificar{};

 protected:
  int recordCount() const override { return int(meters().size()); }
  int filedRecords() const override { return kInputs; }
  QString sectionName(int record) const override;
  std::span<AlarmConfig> alarmsOf(int record) override { return meters()[record].Alarms; }
  void loadOwnText() override;
  void clearOwn(int record) override;
  void loadOwn() override;
  void storeOwn() override;
  void writeOwnKeys(KeyWriter& out, int record) override;
  void readOwnKeys(KeyReader& in, int record) override;
  void tickOwn() override;
  // The channel's own frames and "Ayuda" enabled unless the code is "not
  // enabled".
  void interfaceChosen(int16_t code) override;

 private:
  std::array<FlowMeter, kFlowMeterEntries>& meters() const { return model().FlowMeters; }
  // The ratio of the record on show, as the last store took it.
  float ratioOnShow() const;
  // The link the totaliser goes through; a closed one when none is set.
  TotaliserLink& totaliser() const;
  void showTotal();

  QString shownRatio_;  // the ratio box's text as LoadData put it
  QPointer<Ayuda> calculator_;
  QPointer<SetTotal> totalDialog_;
};

}  // namespace talvo
