#pragma once
// The analog input page E_Analog: name, unit, electrical interface,
// two-point conversion, supplying group and four alarm configurations of
// each of the four analog inputs. Sections "ANALOG 0" to "ANALOG 3". The
// three interface options other than "No habil." are disabled: they only
// show a stored interface.
#include <array>

#include "pages/analog/scaled_input_page.h"

class QComboBox;

namespace talvo {

class AnalogPage : public ScaledInputPage {
  Q_OBJECT
 public:
  // The interface codes.
  static constexpr int16_t kNotEnabled = 0;
  static constexpr int16_t kLoop4to20 = 1;
  static constexpr int16_t k0to5V = 2;
  static constexpr int16_t k0to10V = 3;

  explicit AnalogPage(AppContext& ctx, QWidget* parent = nullptr);

  // How the page describes its alarm frame.
  static AlarmFrameSpec frameSpec() { return ScaledInputPage::frameSpec(); }

  QRadioButton* Int_4_20{};
  QRadioButton* Int_0_5{};
  QRadioButton* Int_0_10{};
  QLabel* Label11{};  // "Jumpers:", hidden
  QLabel* Jumper{};   // the jumper setting of the 0-5 V interface, hidden
  QGroupBox* FrameGrupo{};
  QComboBox* Grupo{};

 protected:
  int recordCount() const override { return int(inputs().size()); }
  QString sectionName(int record) const override { return AnalogInput::SectionName(record); }
  ScaledInput& scaled(int record) override { return inputs()[record]; }
  void loadOwnText() override;
  void clearOwn(int record) override { inputs()[record].Clear(); }
  void loadOwn() override;
  void storeOwn() override;
  void writeOwnKeys(KeyWriter& out, int record) override { inputs()[record].WriteOwnKeys(out); }
  void readOwnKeys(KeyReader& in, int record) override { inputs()[record].ReadOwnKeys(in); }
  void interfaceChosen(int16_t code) override;

 private:
  std::array<AnalogInput, kAnalogInputEntries>& inputs() const { return model().AnalogInputs; }
};

}  // namespace talvo
