#pragma once
// The real-time view. While it is on show the scheduler reads live values
// and the clock into the model, and every half second the page copies them
// into its displays and lamps. A ticked "Cambiar estado" box asks for its
// output to be switched; the scheduler switches it and unticks the box.
#include <array>
#include <cstdint>

#include "link/scheduler_services.h"
#include "model/link_records.h"
#include "shell/page.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class QTimer;

namespace talvo {

class DigitBox;
class IndicatorLamp;

class RealTimePage : public ShellPage, public LiveView {
  Q_OBJECT

 public:
  static constexpr int kOutputBoxes = 4;
  static constexpr int kInputLamps = 9;  // inputs 0 to 7 and the mains ("UPS")
  static constexpr int kFlagLamps = 16;
  static constexpr int kCounterRows = kCountersRead;  // row 8 filled but hidden
  static constexpr int kProbeRows = kChannelsRead;
  static constexpr int kMathRows = kChannelsRead;
  static constexpr int kRegisterRows = kMathRegistersRead;
  static constexpr int kModbusRows = 32;
  static constexpr int kRefreshMs = 500;

  explicit RealTimePage(AppContext& ctx, QWidget* parent = nullptr);

  void activated() override;
  void deactivated() override { state().LiveViewActive = false; }
  // The captions, and this edition's layout: the mains lamp shown, the
  // outputs the edition lacks hidden with their boxes, the probe frame
  // titled "Sondas".
  void LoadText();
  // The half-second refresh: LoadText, then, while the link is open and a
  // real-time page is on show, the live values and the clock into the
  // controls.
  void Timer1_Timer();

  // ---- LiveView
  bool outputRequested(int i) const override;
  void clearOutputRequest(int i) override;
  // On when bit `i` of the last read output mask is clear, off when it is
  // set; the reply is not looked at.
  void OutputChange(int16_t i) override;

  QLabel* RTCText;
  QTabWidget* SSTab1;
  // Tab 0.
  QGroupBox* FrameAN;   // the probe frame ("Sondas")
  QGroupBox* FrameIO;   // "Entradas / Salidas digitales"
  QGroupBox* FrameFlags;
  QGroupBox* FrameCNT;  // "Contadores / Caudalimetros"
  std::array<QLabel*, kProbeRows> Label_AN_Name{};
  std::array<DigitBox*, kProbeRows> Digit_AN{};
  std::array<QLabel*, kProbeRows> Label_AN_Unit{};
  std::array<QLabel*, kCounterRows> Label_CNT_Name{};
  std::array<DigitBox*, kCounterRows> Digit_CNT{};
  std::array<QLabel*, kCounterRows> Label_FL_Name{};
  std::array<DigitBox*, kCounterRows> Digit_FL{};
  std::array<QLabel*, kCounterRows> Label_FL_Unit{};
  std::array<IndicatorLamp*, kInputLamps> Led_D{};
  std::array<QLabel*, kInputLamps> Label1{};  // "I0" to "I7", "UPS"
  std::array<IndicatorLamp*, kOutputBoxes> Led_O{};
  std::array<QLabel*, kOutputBoxes> Label2{};  // "O0" to "O3"
  std::array<IndicatorLamp*, kFlagLamps> Led_F{};
  std::array<QLabel*, kFlagLamps> Label4{};  // "F0" to "F15"
  // The request boxes, box k under output k; no handler of their own.
  std::array<QCheckBox*, kOutputBoxes> CheckCambiarEstado{};
  QLabel* Label3;  // "Cambiar estado"
  // Tab 1.
  QGroupBox* FrameCMat;
  QGroupBox* FrameRMat;
  std::array<QLabel*, kMathRows> Label_MAT_Name{};
  std::array<DigitBox*, kMathRows> Digit_MAT{};
  std::array<QLabel*, kMathRows> Label_MAT_Unit{};
  std::array<QLabel*, kRegisterRows> Label_RMAT_Name{};
  std::array<DigitBox*, kRegisterRows> Digit_RMAT{};
  // Tab 2: placeholders only.
  QGroupBox* FrameModbus;
  std::array<QLabel*, kModbusRows> Label_MB_Name{};
  std::array<DigitBox*, kModbusRows> Digit_MB{};
  std::array<QLabel*, kModbusRows> Label_MB_Unit{};

  QTimer* Timer1;

 protected:
  void loadStep() override { LoadText(); }

 private:
  void buildGeneralTab(QWidget* tab);
  void buildMathTab(QWidget* tab);
  void buildModbusTab(QWidget* tab);
};

}  // namespace talvo
