/*
 * Runs the bench test from a table of output settings, taking a new measurement for each setting
 * and comparing it with the inputs the table expects. A failed check is reported through Fail and
 * the run carries on, so one pass can report several faults. Only an unacknowledged first command
 * skips the battery, output and GSM checks; the serial and idle stages follow in either case.
 */
#include "service/test_page.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>

#include "link/comms.h"
#include "platform/controls.h"
#include "platform/values.h"

namespace talvo {

// Each output should raise two digital inputs, so each mask has two bits: output 0 gives 5 (inputs
// 0 and 2), output 3 gives 160 (inputs 5 and 7). Output 3 keeps the same analog window at both
// levels, while the windows of the others rise with the level.
const std::array<TestPage::OutputStep, 8> TestPage::kOutputSteps{{
    {0, 12, 5, 4.4f, 4.8f, "4.7"},
    {1, 12, 10, 4.4f, 4.8f, "4.7"},
    {2, 12, 80, 4.4f, 4.8f, "4.7"},
    {3, 12, 160, 2.485f, 2.51f, "2.5"},
    {0, 24, 5, 8.6f, 8.8f, "8.7"},
    {1, 24, 10, 8.6f, 8.8f, "8.7"},
    {2, 24, 80, 8.6f, 8.8f, "8.7"},
    {3, 24, 160, 2.485f, 2.51f, "2.5"},
}};

TestPage::TestPage(AppContext& ctx, QWidget* parent)
    : ProductionTestPage(ctx, PageId::Test, kTestAnalogVoltsPerCount, true, parent) {
  setObjectName(QStringLiteral("Test"));
  Label2 = PlainLabel(FrameTest, "Label2");
  Label2->setText(QStringLiteral("Posicion jumper para prueba:"));
  Picture1 = Named(new QLabel(FrameTest), "Picture1");
  // The picture ships beside the program; without it the frame stays empty.
  const QPixmap jumper(QCoreApplication::applicationDirPath() + QStringLiteral("/jumper.png"));
  if (!jumper.isNull()) Picture1->setPixmap(jumper);
  Picture1->setMinimumSize(jumper.isNull() ? QSize(240, 120) : jumper.size());
  frameGrid()->addWidget(Label2, 5, 0, 1, 3);
  frameGrid()->addWidget(Picture1, 6, 0, 1, 3, Qt::AlignLeft);
}

void TestPage::Run() {
  std::optional<qint64> serial;
  if (!Acknowledged(QLatin1String(kOutputsOff))) {
    MarkFailed();
  } else {
    serial = DrawSerialNumber();
    if (model().Info.BatteryVolts < kLowBattery) Fail(QStringLiteral("Tension de bateria demasiado baja"));
    for (int k = 0; k < int(kOutputSteps.size()); ++k) CheckOutputStep(k);
    Send(QLatin1String(kOutputsOff));
    GsmStage();
  }
  // `serial` is still empty here when the first command was not acknowledged, because no number
  // was drawn.
  SerialStage(serial);
  LabelTest->setText(
      QStringLiteral("Comprobacion de consumo en modo idle, desconecte el USB y J9"));
  Send(QStringLiteral("#F5"));
  IniCom_Click();
  Tell(QStringLiteral("Compruebe que la tension del polimetro es menor de 50mV"));
}

// Clears all outputs before setting one, so that the previous step cannot add bits to the mask,
// and waits for the inputs to settle before measuring. A step without a measurement fails the mask
// check and all four analog checks, whatever the record still holds.
void TestPage::CheckOutputStep(int k) {
  const OutputStep& step = kOutputSteps[size_t(k)];
  Send(QLatin1String(kOutputsOff));
  LabelTest->setText(QStringLiteral("Comprobando E/S (%1/8)...").arg(k + 1));
  Send(QStringLiteral("#41VO%1=%2").arg(step.output).arg(step.level));
  Delay(timing().settleMs);
  const bool came = ReadMeasurement();
  const TestMeasurement& m = Measurement();
  if (!came || m.InputBits != step.mask)
    Fail(WithReading(QStringLiteral("Error en S%1, se esperaba %2, lectura=")
                         .arg(step.output)
                         .arg(step.mask),
                     came, numText(m.InputBits)));
  for (int c = 0; c < 4; ++c) {
    const float v = m.Analog[size_t(c)];
    const bool set = c == step.output;
    // Both ends of the window pass, and so does an idle input at exactly kIdleInput.
    const bool passes = set ? v >= step.low && v <= step.high : v <= kIdleInput;
    if (came && passes) continue;
    const QString text = set ? QStringLiteral("Error en A%1, se esperaba %2, lectura=")
                                   .arg(c)
                                   .arg(QLatin1String(step.expected))
                             : QStringLiteral("Error en A%1, se esperaba < 0.7, lectura=").arg(c);
    Fail(WithReading(text, came, numTextSingle(v)));
  }
}

}  // namespace talvo
