#pragma once
// The production test of a new unit: with the unit on the bench and the link
// open, "Iniciar Test" sets the four test outputs one at a time to 12 and then
// to 24 and checks the digital and analog inputs after each setting, checks
// the battery and the GSM module, gives a unit without a serial number the
// next one, puts the unit into its idle mode for the current check on the
// multimeter, and shows the verdict. No navigation key shows the page; it is
// created hidden by the first navigation click and its timer runs from then.
#include <array>

#include "service/production_test.h"

class QLabel;

namespace talvo {

class TestPage : public ProductionTestPage {
  Q_OBJECT

 public:
  // All four test outputs to 0.
  static constexpr const char* kOutputsOff = "#41VO0=0;VO1=0;VO2=0;VO3=0";
  static constexpr float kLowBattery = 5.0f;
  // The most an input other than the set one may read.
  static constexpr float kIdleInput = 0.7f;

  // One output setting: the output, its level, the input mask expected, the
  // window of the set output's analog input and the value its message names.
  struct OutputStep {
    int output;
    int level;
    int16_t mask;
    float low;
    float high;
    const char* expected;
  };
  static const std::array<OutputStep, 8> kOutputSteps;

  explicit TestPage(AppContext& ctx, QWidget* parent = nullptr);

  QLabel* Label2;
  QLabel* Picture1;

 protected:
  void Run() override;

 private:
  void CheckOutputStep(int k);
};

}  // namespace talvo
