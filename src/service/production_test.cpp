/*
 * Runs a production test on the connected unit and shows its progress and verdict. A click on the
 * start button passes through Command1_Click and the link's queue to RunHeld, which resets the
 * run's flags, calls the derived page's Run() and writes the verdict. Run() is composed of the
 * step and stage methods here, which ask Stopped() before acting, so after a stop request the rest
 * of the run falls through quickly to the verdict. The flags running_, failed_, stopped_ and
 * closing_ carry the run's state between them, while a separate timer keeps the button and the
 * displays up to date.
 */
#include "service/production_test.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "link/comms.h"
#include "link/general_page.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/digit_box.h"
#include "platform/values.h"

namespace talvo {

ProductionTestPage::ProductionTestPage(AppContext& ctx, PageId id, double analogFactor,
                                       bool showsSerial, QWidget* parent)
    : Page(ctx, id, parent),
      caption_(this, "TEST", CaptionForm::AsWritten),
      analogFactor_(analogFactor),
      showsSerial_(showsSerial) {
  setFixedSize(kPageArea);
  caption_.label()->setAlignment(Qt::AlignCenter);

  FrameTest = Named(new QGroupBox(QStringLiteral("Test"), this), "FrameTest");
  Command2 = Named(new QPushButton(QStringLiteral("Iniciar/ Parar Comunicacion"), FrameTest),
                   "Command2");
  Command1 = Named(new QPushButton(QStringLiteral("Iniciar Test"), FrameTest), "Command1");
  // Stays disabled until a timer tick finds the link open.
  Command1->setEnabled(false);
  LabelTest = PlainLabel(FrameTest, "LabelTest");
  LabelTest->setText(QStringLiteral("Preparado"));
  LabelTest->setWordWrap(true);
  LabelSerial = PlainLabel(FrameTest, "LabelSerial");
  LabelSerial->setText(QStringLiteral("Serial:"));
  DigitSerial = Named(new DigitBox(FrameTest, 10), "DigitSerial");
  LabelVin = PlainLabel(FrameTest, "LabelVin");
  LabelVin->setText(QStringLiteral("VIn:"));
  DigitVin = Named(new DigitBox(FrameTest, 5), "DigitVin");
  LabelGsm = PlainLabel(FrameTest, "LabelGsm");
  LabelGsm->setText(QStringLiteral("Gsm:"));
  ProgressBar1 = Named(new QProgressBar(FrameTest), "ProgressBar1");
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setFormat(QStringLiteral("%v"));  // the level, not a percentage
  LabelSerial->setBuddy(DigitSerial);
  LabelVin->setBuddy(DigitVin);
  LabelGsm->setBuddy(ProgressBar1);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command2);
  buttons->addWidget(Command1);
  buttons->addStretch();
  frameGrid_ = new QGridLayout(FrameTest);
  frameGrid_->addLayout(buttons, 0, 0, 1, 3);
  frameGrid_->addWidget(LabelTest, 1, 0, 1, 3);
  frameGrid_->addWidget(LabelSerial, 2, 0);
  frameGrid_->addWidget(DigitSerial, 2, 1, 1, 2, Qt::AlignLeft);
  frameGrid_->addWidget(LabelVin, 3, 0);
  frameGrid_->addWidget(DigitVin, 3, 1, 1, 2, Qt::AlignLeft);
  frameGrid_->addWidget(LabelGsm, 4, 0);
  frameGrid_->addWidget(ProgressBar1, 4, 1, 1, 2);
  frameGrid_->setColumnStretch(2, 1);

  pageLayout_ = new QVBoxLayout(this);
  pageLayout_->setContentsMargins(8, 8, 8, 8);
  pageLayout_->addWidget(caption_.label());
  pageLayout_->addWidget(FrameTest);
  pageLayout_->addStretch();

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  // Only configured here; build() connects the signals first and then starts it.
  Timer1->setInterval(kTimerMs);
}

void ProductionTestPage::build() {
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  Timer1->start();
}

void ProductionTestPage::Timer1_Timer() {
  if (!state().CommsOpen) {
    Command1->setEnabled(false);
    return;
  }
  Command1->setEnabled(true);
  DigitVin->setText(numTextSingle(model().Info.BatteryVolts));
  if (showsSerial_) DigitSerial->setText(model().Info.Serial);
}

void ProductionTestPage::Command1_Click() {
  Comms* comms = ctx().comms;
  if (running_ || !comms) return;
  // Set before the wait for the link, not in RunHeld, so that a click arriving while the run is
  // still queued is dropped too.
  running_ = true;
  // The queued call can outlive the page: the QPointer turns null when the page is deleted, and
  // the call then does nothing.
  QPointer<ProductionTestPage> self(this);
  comms->runWhenFree([self] {
    if (self) self->RunHeld();
  });
}

void ProductionTestPage::RunHeld() {
  // The exchange the click waited for may have closed the link.
  if (!state().CommsOpen) {
    // The click already set running_; left set on this path, it would block every later click.
    running_ = false;
    return;
  }
  // A stopped_ or closing_ left from the previous run would change what Stopped() answers from the
  // first step on. measurement_ is not reset, so GsmStage has to track for itself whether a
  // reading came.
  failed_ = false;
  stopped_ = false;
  closing_ = false;
  state().TestRunning = true;
  LabelTest->setText(QStringLiteral("Iniciando..."));
  Run();
  // A stop sets failed_ as well, so a run the operator broke off also ends with the failed
  // verdict.
  LabelTest->setText(failed_ ? QStringLiteral("Control de calidad NO SUPERADO")
                             : QStringLiteral("Control de calidad superado con exito"));
  state().TestRunning = false;
  running_ = false;
}

bool ProductionTestPage::Stopped() {
  // Once closing_ is set, a pending start/stop is the run's own and the general page is no longer
  // asked. A stop noted earlier stays in force.
  if (stopped_ || closing_) return stopped_;
  // A start/stop pending while the link is open asks for it to close.
  GeneralPage* page = general();
  if (page && page->StartStopRequest() && state().CommsOpen) {
    // Latched, so the run stays stopped even when the request is no longer pending at the next
    // call.
    stopped_ = true;
    failed_ = true;
  }
  return stopped_;
}

bool ProductionTestPage::Acknowledged(const QString& command) {
  if (Stopped()) return false;
  Comms& comms = *ctx().comms;
  // A closed link sends nothing and leaves the last reply in RxBuf: only a
  // frame that came now counts.
  return comms.TxSer(command, timing_.replyMs) && comms.RxBuf.startsWith(QLatin1String("#BE1"));
}

void ProductionTestPage::Send(const QString& command) {
  if (Stopped()) return;
  ctx().comms->TxSer(command, timing_.replyMs);
}

bool ProductionTestPage::ReadMeasurement() {
  if (Stopped()) return false;
  Comms& comms = *ctx().comms;
  // The reply buffer is parsed only after TxSer succeeded, so an older reply is not taken for this
  // measurement.
  return comms.TxSer(QStringLiteral("#F4"), timing_.replyMs) &&
         measurement_.Parse(comms.RxBuf, analogFactor_);
}

void ProductionTestPage::Delay(int ms) {
  if (!Stopped()) ctx().comms->Delay(ms);
}

void ProductionTestPage::Fail(const QString& message) {
  // Set before the box, because Tell shows nothing in a stopped run and the failure must count all
  // the same.
  failed_ = true;
  Tell(message);
}

void ProductionTestPage::Tell(const QString& message) {
  if (!Stopped()) dialogs().message(message, QString(), MsgIcon::None, MsgButtons::Ok);
}

QString ProductionTestPage::WithReading(const QString& text, bool came, const QString& reading) {
  return came ? text + reading : text;
}

std::optional<qint64> ProductionTestPage::DrawSerialNumber() {
  if (Stopped()) return std::nullopt;
  // A counter the store does not keep would give the next unit this number
  // again.
  const std::optional<int> sequence = SerialCounter::Next();
  if (!sequence) {
    // Fail comes before stopped_ is set: in the other order Tell would find the run stopped and
    // the operator would never see the message.
    Fail(QStringLiteral("No se pudo guardar el contador de numeros de serie"));
    stopped_ = true;
    return std::nullopt;
  }
  return SerialNumber(Clock::now().date(), *sequence);
}

void ProductionTestPage::GsmStage() {
  if (Stopped()) return;
  LabelTest->setText(QStringLiteral("Comprobando GSM..."));
  bool anyCame = false;
  // Each poll waits first and then measures. With gsmPollMs at 3000 the eleven requested waits
  // come to 33 seconds at most; the first status other than 0 ends the loop early.
  for (int poll = 0; poll < kGsmPolls && !Stopped(); ++poll) {
    Delay(timing_.gsmPollMs);
    const bool came = ReadMeasurement();
    anyCame = anyCame || came;
    if (came && measurement_.GsmStatus != 0) break;
  }
  if (Stopped()) return;
  // No status at all is a module that never reported ready.
  const int16_t status = anyCame ? measurement_.GsmStatus : int16_t(0);
  if (const auto failure = GsmStatusFailure(status)) Fail(*failure);
  // QProgressBar ignores a value outside its range, which would leave the old level on show. The
  // clamp makes a level of 120 appear as 100.
  ProgressBar1->setValue(qBound(0, int(model().Info.SignalLevel), 100));
}

void ProductionTestPage::SerialStage(std::optional<qint64> serial) {
  if (Stopped()) return;
  LabelTest->setText(QStringLiteral("Escribiendo numero de serie"));
  // Only a unit that reports serial "0" gets a number, so one already numbered keeps its own. The
  // information is read again either way, and the display shows what the unit reports rather than
  // what was sent.
  if (serial && model().Info.Serial == QLatin1String("0"))
    Send(QStringLiteral("#F6") + QString::number(*serial));
  ctx().comms->ReadInfo();
  DigitSerial->setText(model().Info.Serial);
}

GeneralPage* ProductionTestPage::general() const {
  // Null when there is no page set or the page found is not a GeneralPage, so callers must test
  // the result.
  return ctx().pages ? dynamic_cast<GeneralPage*>(ctx().pages->widget(PageId::General)) : nullptr;
}

void ProductionTestPage::Command2_Click() {
  // Leaves closing_ alone, which is how Stopped() recognises this request as the operator's during
  // a run.
  if (GeneralPage* page = general()) page->IniCom_Click();
}

void ProductionTestPage::IniCom_Click() {
  if (Stopped()) return;
  // Must be set before the request is made, or the next Stopped() would take the run's own close
  // for the operator's and fail the run.
  closing_ = true;
  if (GeneralPage* page = general()) page->IniCom_Click();
}

}  // namespace talvo
