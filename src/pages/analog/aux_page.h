#pragma once
// The auxiliary input page E_Aux: name, unit, enable state, two-point
// conversion and four alarm configurations of each of the four auxiliary
// inputs, whose fixed ranges the title names. The conversion frame stays
// hidden, yet its values are loaded, stored, checked and filed. Sections
// "AUX 0" to "AUX 3", which the whole-file save and open leave out.
#include <array>

#include "pages/analog/scaled_input_page.h"

namespace talvo {

class AuxPage : public ScaledInputPage {
  Q_OBJECT
 public:
  // The interface codes of the two options.
  static constexpr int16_t kNotEnabled = 0;
  static constexpr int16_t kEnabled = 6;

  explicit AuxPage(AppContext& ctx, QWidget* parent = nullptr);

  // How the page describes its alarm frame.
  static AlarmFrameSpec frameSpec() { return ScaledInputPage::frameSpec(); }
  // The range an input's title ends with (" (15VCC)" for input 0); none
  // beyond input 3.
  static QString rangeSuffix(int input);

  QRadioButton* Int_Habil{};

 protected:
  int recordCount() const override { return int(inputs().size()); }
  QString sectionName(int record) const override { return AuxInput::SectionName(record); }
  ScaledInput& scaled(int record) override { return inputs()[record]; }
  void loadOwnText() override;
  void clearOwn(int record) override { inputs()[record].Clear(); }
  void writeOwnKeys(KeyWriter& out, int record) override { inputs()[record].WriteOwnKeys(out); }
  void readOwnKeys(KeyReader& in, int record) override { inputs()[record].ReadOwnKeys(in); }

 private:
  std::array<AuxInput, kAuxInputEntries>& inputs() const { return model().AuxInputs; }
};

}  // namespace talvo
