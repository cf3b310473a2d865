#pragma once
// The production test of the sibling unit: its battery charge circuit, its
// two outputs against its digital inputs, its 1-Wire probe input, its GSM
// module and its mains-failure input; a unit without a serial number gets
// the next one from the shared counter; then the verdict. Navigation shows
// it for the key "TEST", which the tree does not offer in this edition.
//
// DigitSerial shows the serial the unit holds, read back after the serial
// stage, as on the other test page, not the number the run drew: a number
// the unit does not hold (it refused it, or had one of its own) would
// mislead whoever labels the unit.
#include "service/production_test.h"

class QLabel;

namespace talvo {

class TestVX2Page : public ProductionTestPage {
  Q_OBJECT

 public:
  // 1-Wire probe 0 with an empty name and unit, the all-zero address, in
  // temperature mode.
  static constexpr const char* kProbeSetUp =
      "#41ONEWCONF0=,UNIT=,ONEWADD=000.000.000.000.000.000.000.000,1WTEMP";
  static constexpr const char* kOutputsOff = "#41OUT0=0;OUT1=0";
  static constexpr const char* kOutputsOn = "#41OUT0=1;OUT1=1";
  // Measurements of each charge stage; one of the first kChargeInTime must
  // reach the level.
  static constexpr int kChargeReads = 21;
  static constexpr int kChargeInTime = 20;
  static constexpr float kDischarged = 0.1f;
  static constexpr float kCharged = 4.18f;
  static constexpr int16_t kMaskOn = 85;
  static constexpr int16_t kMaskOff = 170;
  static constexpr int16_t kMainsFailureBit = 256;
  static constexpr float kProbeLow = 5.0f;
  static constexpr float kProbeHigh = 40.0f;

  explicit TestVX2Page(AppContext& ctx, QWidget* parent = nullptr);

  QLabel* Label1;

 protected:
  void Run() override;

 private:
  // Measurements one after the other until `reached` holds, at most
  // kChargeReads; false unless one of the first kChargeInTime did.
  bool ChargeReaches(bool (*reached)(float volts));
  // Sets the outputs, waits, measures: the mask must be `mask`. Whether the
  // measurement came.
  bool CheckOutputs(const char* command, int16_t mask);
};

}  // namespace talvo
