#pragma once
// What the analog and auxiliary input pages share: the interface options,
// the name and unit boxes, the conversion frame with its four scale values
// and the alarm frame with the four threshold boxes. The two pages add the
// record array, the titles and what is their own (the group list and the
// jumper picture of the analog page, the range suffixes of the auxiliary
// one).
#include <span>
#include <vector>

#include "model/analog_records.h"
#include "pages/digital/channel_page.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;

namespace talvo {

class ScaledInputPage : public ChannelPage {
  Q_OBJECT
 public:
  static constexpr int kInputs = 4;  // shown, cleared and filed: 0..3
  static constexpr int kNameLimit = 19;
  static constexpr int kUnitLimit = 9;

  // One interface option: its control name, designed caption and code; a
  // disabled option can still be selected from code.
  struct InterfaceOption {
    const char* name;
    const char* caption;
    int16_t code;
    bool enabled;
  };

  // The alarm frame of both pages: "Maximo", "Minimo", "Histeresis" and,
  // under them, "Persist" with its label "Label5" ("Persisten:"); every
  // value as plain decimal text with ".".
  static AlarmFrameSpec frameSpec();

  QGroupBox* FrameInterface{};
  QRadioButton* Int_NoHabil{};
  QGroupBox* FrameNombre{};
  QLineEdit* Nombre{};
  QGroupBox* FrameUnidad{};
  QLineEdit* Unidad{};
  QGroupBox* FrameConversion{};
  QLabel* Label1{};  // "Inicio escala:"
  QLineEdit* IE{};
  QLabel* Label3{};  // "--> Equivalencia en unidad ingenieria:" on the IE line
  QLineEdit* EqIE{};
  QLabel* Label2{};  // "Fondo escala:"
  QLineEdit* FE{};
  QLabel* Label4{};  // the same, on the FE line
  QLineEdit* EqFE{};

 protected:
  ScaledInputPage(AppContext& ctx, PageId id, std::span<const InterfaceOption> options,
                  QWidget* parent);

  // The shared part of record `record`.
  virtual ScaledInput& scaled(int record) = 0;
  int filedRecords() const override { return kInputs; }
  std::span<AlarmConfig> alarmsOf(int record) override { return scaled(record).Alarms; }
  // The shared captions; the page's title and own captions come from the
  // page.
  void loadScaledText();
  void loadOwn() override;
  void storeOwn() override;
  void tickOwn() override;

  // Tight margins for the page and for `frames` (its own frames).
  void compact(std::initializer_list<QGroupBox*> frames);
  QRadioButton* option(int i) const { return options_[size_t(i)]; }
  // The frames right of the interface frame ("Nombre", "Unidad"); the page
  // may add its own.
  QHBoxLayout* namesRow{};

 private:
  std::vector<InterfaceOption> optionSpecs_;
  std::vector<QRadioButton*> options_;
  // The scale boxes IE, FE, EqIE, EqFE: a box that still shows what was
  // loaded keeps the held value.
  PlainAlarmValues scaleValues_{ValueForm::DotDecimal};
};

}  // namespace talvo
