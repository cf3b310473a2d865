#pragma once
// The live view of a unit with the cathodic-protection option: four probes
// with their names and units, four auxiliary measurement channels, eight
// inputs, the sixteen flags and the unit's clock. While it is on show the
// scheduler reads the live values into the model, and every half second the
// page copies them into its displays and lamps.
//
// No tree node leads here in this edition: the page is made by whoever
// offers it and is not one of the page registry's pages.
//
// Output requests: ToggleOutputRequest prepares a mask, and the page sends
// it itself, the whole mask output by output, at the next refresh that finds
// the link open, a real-time page on show and the link free; while the link
// is busy the request waits for the next refresh, so the page never waits
// for the link inside another exchange.
#include <QWidget>
#include <array>
#include <cstdint>

#include "model/link_records.h"
#include "shell/page.h"

class QGroupBox;
class QLabel;
class QTimer;

namespace talvo {

class DigitBox;
class IndicatorLamp;

class AnodixLivePage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kRows = kChannelsRead;
  static constexpr int kInputLamps = 8;
  static constexpr int kFlagLamps = 16;
  static constexpr int kRefreshMs = 500;
  static constexpr int16_t kLastOutput = 14;
  // What the auxiliary displays show: no exchange reads those channels.
  static constexpr char kNoValue[] = "----";

  explicit AnodixLivePage(AppContext& ctx, QWidget* parent = nullptr);

  // The page became the page on show / stopped being it.
  void activated();
  void deactivated();
  void LoadText();
  // The half-second refresh.
  void Timer1_Timer();
  // Asks for output `index` (0 to 14; others are ignored) to be inverted: of
  // the waiting request's mask when one waits, else of the outputs as last
  // read.
  void ToggleOutputRequest(int16_t index);

  bool NamesShown() const { return namesShown_; }
  bool OutputChangePending() const { return outputChangePending_; }
  int16_t PendingOutputMask() const { return pendingOutputMask_; }

  QLabel* Titulo() const;
  QLabel* RTCText;
  QGroupBox* FrameAN;     // "Entradas analogicas"
  QGroupBox* FrameInputs;  // "Entradas/ Salidas digitales"
  QGroupBox* FrameFlags;
  std::array<QLabel*, kRows> Label_AN_Name{};
  std::array<DigitBox*, kRows> Digit_AN{};
  std::array<QLabel*, kRows> Label_AN_Unit{};
  std::array<QLabel*, kRows> Label_AUX_Name{};
  std::array<DigitBox*, kRows> Digit_AUX{};
  std::array<QLabel*, kRows> Label_AUX_Unit{};
  std::array<IndicatorLamp*, kInputLamps> Led_D{};
  std::array<QLabel*, kInputLamps> Label_D{};  // "D0" to "D7"
  std::array<IndicatorLamp*, kFlagLamps> Led_F{};
  std::array<QLabel*, kFlagLamps> Label_F{};  // "F0" to "F15"
  QTimer* Timer1;

 private:
  // Sends the waiting request; false when the link is busy (it waits on).
  bool sendPendingOutputs();
  // The link is busy with an exchange (a scheduler tick, a dialog's wait).
  bool linkBusy() const;

  AppContext& ctx_;
  PageCaption caption_;
  bool namesShown_ = false;
  bool outputChangePending_ = false;
  int16_t pendingOutputMask_ = 0;
};

}  // namespace talvo
