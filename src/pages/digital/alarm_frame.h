#pragma once
// The alarm frame "Alarmas" that every channel page carries: the
// configuration selector, the enabling, notification, text, value, time
// window, enabling flag and action controls of one alarm configuration.
// The frame holds no data: its page loads a configuration into it, stores
// it back, and answers its signals (configuration chosen, action button
// clicked). What differs per kind of page is told by an AlarmFrameSpec.
#include <QGroupBox>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "model/alarm_config.h"
#include "pages/digital/schedule_controls.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;

namespace talvo {

// How the value boxes show their numbers.
enum class ValueForm {
  NumberText,  // the number-to-text form, leading blank (" 2.5")
  DotDecimal,  // plain decimal with "." ("2.5")
};

// One value box of "Parametros de consigna".
struct AlarmValueBox {
  AlarmField field;     // Minimum, Maximum, Hysteresis, Persistence or Rearm
  QString name;         // the control's name ("Maximo", "Persist")
  QString caption;      // its label ("Maximo:")
  bool translated;      // LoadText passes the label through the table
  QString kind;         // "float" or "int", for the one-second check
  QString labelName{};  // the label's name; empty: "Label" and the box's name
};

// How the value boxes turn held values into text and back. `show` gives
// the text for box `box` (its position in AlarmFrameSpec::boxes) and may
// remember what it needs; `take` gives the value to hold for the text the
// box holds now. The plain form is PlainAlarmValues; the flow meters show
// pulses times their ratio (flow_ratio.h).
class AlarmValues {
 public:
  virtual ~AlarmValues() = default;
  virtual QString show(int box, float held) = 0;
  virtual float take(int box, float held, const QString& text) = 0;
};

// The values as they are, in a ValueForm. A box that still holds the text
// it was given keeps the held value, so viewing never changes a value (a
// seven-digit text does not always read back as the same single);
// otherwise the numeric reading as a single, the held value when it does
// not fit.
class PlainAlarmValues : public AlarmValues {
 public:
  explicit PlainAlarmValues(ValueForm form) : form_(form) {}
  QString show(int box, float held) override;
  float take(int box, float held, const QString& text) override;

 private:
  ValueForm form_;
  std::vector<std::optional<QString>> shown_;
};

// What one kind of page shows of the frame.
struct AlarmFrameSpec {
  // The record kind: how many configurations are offered (Config1..Config3
  // stay disabled when it files only one), whether the enabling-flag list
  // and "Valor nominal" are there (the kind holds EnableFlag,
  // ActionsNominal).
  const AlarmLayout* layout = nullptr;
  std::vector<AlarmValueBox> boxes;  // top to bottom
  ValueForm form = ValueForm::DotDecimal;
  // Store ends by running the one-second check on the boxes.
  bool checkOnStore = false;
  // Replaces the plain values in `form` (the flow meters' thresholds).
  std::shared_ptr<AlarmValues> values;
};

class AlarmFrame : public QGroupBox {
  Q_OBJECT
 public:
  explicit AlarmFrame(AlarmFrameSpec desc, QWidget* parent = nullptr);
  ~AlarmFrame() override;
  const AlarmFrameSpec& desc() const { return spec_; }

  // Empties the enabling-flag list and fills "TRUE" and "F0".."F15", item
  // data equal to the position (the flag number plus one). Nothing on a
  // kind without an enabling flag.
  void fillFlagList();
  // Every caption through the translation table ("= TRUE" and the flag list
  // stay as they are; so do value labels not marked translated).
  void loadText();
  // The configuration into the controls. A check box or option whose state
  // changes runs its rule as a click does. An EnableFlag outside 0..16
  // selects no list entry; everything else is shown all the same.
  void load(const AlarmConfig& alarm);
  // The controls back into the configuration, each field by itself; the
  // value boxes as the description's AlarmValues take them. With no flag entry
  // selected the EnableFlag stays as it is.
  void store(AlarmConfig& alarm);

  // The enabling rule ("Habilitar alarma"), as its click runs it.
  void applyEnablingRule();
  // The one-second check: each value box by its kind, red while invalid.
  void checkBoxes();
  // Selects configuration option k (0..3) from code; when it was not
  // selected, configChosen(k) follows as on a click.
  void selectConfig(int k);
  // A value label set by the page (the MODBUS page's mode options).
  void setValueLabel(AlarmField field, const QString& text);
  QLineEdit* valueBox(AlarmField field) const;
  QLabel* valueLabel(AlarmField field) const;

  uint8_t checksToWeek() const;
  void weekToChecks(uint8_t mask);

  // The controls, by the names the pages and their texts use.
  QRadioButton* Config[4]{};
  QCheckBox* AlarmaHabil{};
  QCheckBox* RestHabil{};
  QCheckBox* ReenvHabil{};
  QGroupBox* FrameNotificacion{};
  QRadioButton* NotSMS{};
  QRadioButton* NotVoz{};
  QRadioButton* NotGPRS{};
  QRadioButton* NotNone{};
  QGroupBox* FrameTexto{};
  QLineEdit* TextoAlarma{};
  QGroupBox* FrameConsigna{};
  QGroupBox* FrameHorario{};
  QCheckBox* HorarioHabil{};
  QLabel* LabelInicio{};
  QLabel* LabelFinal{};
  QTimeEdit* HoraInicio{};
  QTimeEdit* HoraFinal{};
  // "Lun" (bit 0) to "Dom" (bit 6).
  std::array<QCheckBox*, 7> Days{};
  QGroupBox* FrameFlag{};
  QLabel* LabelFlag{};
  QComboBox* FlagCombo{};
  QLabel* LabelTrue{};
  QGroupBox* FrameAcciones{};
  QPushButton* BotonAlto{};
  QPushButton* BotonNormal{};
  QPushButton* BotonBajo{};

  static constexpr int kTextLimit = 49;

 signals:
  // Configuration option k became the selected one (by a click or code).
  void configChosen(int k);
  // An action button was clicked: ActionsHigh, ActionsLow or ActionsNominal.
  void actionsClicked(AlarmField list);

 private:
  struct Box {
    AlarmValueBox desc;
    QLabel* label;
    QLineEdit* edit;
  };
  void build();
  void applyWindowRule();
  bool holds(AlarmField f) const { return spec_.layout->fields.has(f); }

  AlarmFrameSpec spec_;
  std::unique_ptr<WeekDayRow> week_;
  std::vector<Box> boxes_;
  QButtonGroup* configGroup_{};
  QButtonGroup* notifyGroup_{};
};

}  // namespace talvo
