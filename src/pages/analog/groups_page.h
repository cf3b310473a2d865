#pragma once
// The analog channel group page Grupos: the supplying output, excitation
// voltage and activation period of the four analog channel groups, all four
// at once, one frame each. Sections "GRUPO 0" to "GRUPO 3".
#include <array>

#include "model/analog_records.h"
#include "shell/page.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTimer;

namespace talvo {

class GroupsPage : public ConfigPageBase {
  Q_OBJECT
 public:
  static constexpr int kGroups = 4;  // shown, cleared and filed: 0..3
  static constexpr int kPeriodLimit = 5;

  explicit GroupsPage(AppContext& ctx, QWidget* parent = nullptr);

  // ConfigPage; ChangeIndex stores and runs the load step again (its index
  // is not used).
  void LoadText() override;
  void Clear() override;
  void LoadData() override;
  void SaveConf() override;
  void RestoreConf() override;

  // One tick of the page's one-second timer: each period red while it is not
  // integer text.
  void tick();

  QLabel* title() const { return caption_.label(); }

  // The controls of group i, as the frames are laid out: 0 top left, 1 top
  // right, 2 bottom left, 3 bottom right.
  std::array<QGroupBox*, kGroups> FrameGrupo{};
  std::array<QLabel*, kGroups> LabelSalida{};
  std::array<QComboBox*, kGroups> ComboSalida{};   // "0" to "3"
  std::array<QLabel*, kGroups> LabelTension{};
  std::array<QComboBox*, kGroups> ComboTension{};  // "0", "12", "24"
  std::array<QLabel*, kGroups> LabelVoltios{};
  std::array<QLabel*, kGroups> LabelPeriod{};
  std::array<QLineEdit*, kGroups> Period{};
  std::array<QLabel*, kGroups> LabelSec{};

 protected:
  // Each field by itself; a list with nothing selected leaves its field as
  // it is. Ends with the check of the period boxes.
  void StoreData() override;

 private:
  std::array<AnalogGroup, kAnalogGroupEntries>& groups() const { return model().AnalogGroups; }
  void checkPeriods();

  PageCaption caption_;
  QTimer* timer_{};
};

}  // namespace talvo
