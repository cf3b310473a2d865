#pragma once
// The cathodic-protection settings page Anodix: the OFF measurement time,
// the sampling rate and the shunt coefficient (ConfigModel::Cathodic). Its
// own section "ANX", which the whole-file save and open leave out; the tree
// offers no node for it in this edition, but navigation knows "PCAT".
#include "model/service_records.h"
#include "shell/page.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTimer;

namespace talvo {

class AnodixPage : public ConfigPageBase {
  Q_OBJECT
 public:
  static constexpr int kCheckMs = 500;

  explicit AnodixPage(AppContext& ctx, QWidget* parent = nullptr);

  void LoadText() override;
  // Both lists back to their first entries; the record and the coefficient
  // box stay as they are.
  void Clear() override;
  // The record, an OFF time or rate the lists do not offer made 1 or 3.
  void LoadData() override;
  void SaveConf() override;
  void RestoreConf() override;

  // One tick of Timer1: the coefficient box checked as a number.
  void tick();

  QLabel* Titulo{};
  QGroupBox* FrameOff{};
  QLabel* LabelOff{};
  QComboBox* ComboT_OFF{};
  QLabel* LabelSec{};
  QLabel* LabelFreq{};
  QComboBox* ComboSamples{};
  QLabel* LabelHz{};
  QGroupBox* FrameRatio{};
  QLabel* LabelRatio{};
  QLineEdit* TextRatio{};
  QTimer* Timer1{};

 protected:
  void build() override;
  // The lists filled, LoadText, LoadData.
  void loadStep() override;
  // Each field by itself; one that does not fit keeps its value.
  void StoreData() override;

 private:
  CathodicSettings& record() const { return model().Cathodic; }
  // The coefficient's text as LoadData showed it: while the box holds it,
  // the held value stays exactly as it is.
  QString shownRatio_;
};

}  // namespace talvo
