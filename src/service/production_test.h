#pragma once
// What the two production test pages share: the page (title "TEST", the
// frame with the start/stop and start-test buttons, the run's state, the
// serial and battery displays, the GSM bar), the one-second timer, the run
// started from the start-test button, and the stages both runs go through
// (the measurement read, the serial number drawn from the counter, the GSM
// stage, the serial number stage and the verdict).
//
// A run talks to the unit itself. A click can come while the scheduler's tick
// waits on the link, so the run goes through the link's guard
// (Comms::runWhenFree) and holds the link from its first command to its
// verdict, message boxes included; AppState::TestRunning is set for the run.
// A second click while a run is going (or waiting for the link) does nothing.
//
// Every failed check shows its message box (no title, OK only) and marks the
// run failed; the run goes on. A measurement that does not come fails every
// check that would judge it, with nothing after "lectura=".
//
// A run stops, failed, at its next step (before its next command, wait or
// message) when the operator asks for the link to close during it (the
// page's "Iniciar/ Parar Comunicacion" or the general page's button; not the
// run's own close at its last stage): nothing more is sent, no serial number
// is written, and the link closes on the scheduler's next tick as asked. A
// counter already drawn keeps its new value. A serial counter that cannot be
// stored stops the run in the same way, at once, with its message.
//
// The pages' texts are fixed: nothing passes through the translation table.
#include <QString>
#include <cstdint>
#include <optional>

#include "service/test_records.h"
#include "shell/page.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace talvo {

class DigitBox;
class GeneralPage;

// The waits of a run, in ms; tests shorten them.
struct TestTiming {
  int replyMs = 1000;    // reply time of every test command
  int settleMs = 3000;   // after an output setting, before its measurement
  int gsmPollMs = 3000;  // before each measurement of the GSM stage
  int startMs = 2000;    // the sibling unit's wait before its first command
};

class ProductionTestPage : public Page {
  Q_OBJECT

 public:
  static constexpr int kTimerMs = 1000;
  static constexpr int kGsmPolls = 11;

  // The texts are fixed: nothing to do.
  void LoadText() {}

  // "Iniciar Test": one run, unless one is going; nothing when the link is
  // no longer open once the link is free for it.
  void Command1_Click();
  // "Iniciar/ Parar Comunicacion": the scheduler opens or closes the link on
  // its next tick (during a run: the run stops at its next step).
  void Command2_Click();
  // The one-second timer: with the link open the start button enabled and the
  // battery (and, where the page shows it, the unit's serial) shown; with it
  // closed the button disabled and the displays kept.
  void Timer1_Timer();

  // A run is going or waiting for the link.
  bool Running() const { return running_; }
  // The last measurement received, kept between runs.
  const TestMeasurement& Measurement() const { return measurement_; }
  const TestTiming& timing() const { return timing_; }
  void setTiming(const TestTiming& timing) { timing_ = timing; }

  QGroupBox* FrameTest;
  QPushButton* Command2;
  QPushButton* Command1;
  QLabel* LabelTest;
  QLabel* LabelSerial;
  DigitBox* DigitSerial;
  QLabel* LabelVin;
  DigitBox* DigitVin;
  QLabel* LabelGsm;
  QProgressBar* ProgressBar1;
  QTimer* Timer1;

 protected:
  // `analogFactor` scales the analog counts of a measurement; `showsSerial`:
  // the timer shows the unit's serial.
  ProductionTestPage(AppContext& ctx, PageId id, double analogFactor, bool showsSerial,
                     QWidget* parent);

  void build() override;
  void loadStep() override { caption_.retranslate(); }

  // The run's own stages, between "Iniciando..." and the verdict, with the
  // link held.
  virtual void Run() = 0;

  // ---- Stages and steps for Run()
  // Sends a test command; true when the unit answered "#BE1".
  bool Acknowledged(const QString& command);
  // Sends a command whose reply is not looked at.
  void Send(const QString& command);
  // "#F4" into the measurement; true when a "#0B" came.
  bool ReadMeasurement();
  void Delay(int ms);
  // A failed check: its message box, the run marked failed.
  void Fail(const QString& message);
  void MarkFailed() { failed_ = true; }
  // A message box that is no failure (what the operator must do).
  void Tell(const QString& message);
  // `text` followed by the value read, or by nothing when no measurement
  // came.
  static QString WithReading(const QString& text, bool came, const QString& reading);
  // The next serial number from the counter and today's date; nullopt, the
  // run failed and stopped with its message, when the counter could not be
  // stored.
  std::optional<qint64> DrawSerialNumber();
  // Up to eleven measurements until the GSM status is not 0, then the status
  // judged and the signal level shown.
  void GsmStage();
  // "#F6" and the serial drawn when the unit has none, the unit's
  // information read again, and the unit's serial shown.
  void SerialStage(std::optional<qint64> serial);
  // The run's own close at its last stage: the general page's start/stop
  // request, which does not stop the run.
  void IniCom_Click();
  // The run stops here: an operator's close request came, or a stage
  // stopped it. Every step above does nothing once it holds.
  bool Stopped();

  QVBoxLayout* pageLayout() const { return pageLayout_; }
  QGridLayout* frameGrid() const { return frameGrid_; }

 private:
  void RunHeld();
  GeneralPage* general() const;

  PageCaption caption_;
  QVBoxLayout* pageLayout_;
  QGridLayout* frameGrid_;
  double analogFactor_;
  bool showsSerial_;
  TestTiming timing_;
  TestMeasurement measurement_;
  bool running_ = false;
  bool failed_ = false;
  bool stopped_ = false;
  bool closing_ = false;  // the run asked for its own close
};

}  // namespace talvo
