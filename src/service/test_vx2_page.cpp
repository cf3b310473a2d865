/*
 * Takes the unit through its charge circuit, outputs, probe and GSM module, then asks for the
 * mains to be disconnected and checks that the unit notices. The order matters: the charge stages
 * run before the operator is told to connect the battery, and the mains is removed only after the
 * other measurements. Failures are collected along the way, and the serial stage runs even when
 * the first acknowledged command fails.
 */
#include "service/test_vx2_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "platform/controls.h"
#include "platform/values.h"

namespace talvo {

TestVX2Page::TestVX2Page(AppContext& ctx, QWidget* parent)
    : ProductionTestPage(ctx, PageId::TestVX2, 1.0, false, parent) {
  setObjectName(QStringLiteral("TestVX2"));
  Label1 = PlainLabel(this, "Label1");
  Label1->setText(QStringLiteral("Iniciar el test con la bateria desconectada."));
  // Above the frame, under the title.
  pageLayout()->insertWidget(1, Label1);
}

void TestVX2Page::Run() {
  std::optional<qint64> serial;
  Delay(timing().startMs);
  Send(QLatin1String(kProbeSetUp));
  if (!Acknowledged(QLatin1String(kOutputsOff))) {
    MarkFailed();
  } else {
    serial = DrawSerialNumber();
    if (!ChargeReaches([](float v) { return v < kDischarged; }))
      Fail(QStringLiteral("Error en circuito de carga, la tension no baja"));
    if (!ChargeReaches([](float v) { return v > kCharged; }))
      Fail(QStringLiteral("Error en circuito de carga, la tension no alcanza 4.2v"));
    Tell(QStringLiteral("Conecte la bateria"));
    LabelTest->setText(QStringLiteral("Comprobando E/S..."));
    CheckOutputs(kOutputsOn, kMaskOn);
    const bool came = CheckOutputs(kOutputsOff, kMaskOff);
    Send(QLatin1String(kOutputsOff));
    // The probe is judged on the measurement taken with the outputs off, so `came` must belong to
    // that same check.
    const float probe = Measurement().Analog[0];
    if (!came || probe < kProbeLow || probe > kProbeHigh)
      Fail(WithReading(QStringLiteral("Error temperatura de sonda fuera de rango, lectura="),
                       came, numTextSingle(probe)));
    GsmStage();
  }
  Tell(QStringLiteral("Desconecte la tension de red"));
  Delay(timing().settleMs);
  // A measurement that did not come counts as a failure, so bits left from an earlier one cannot
  // pass as a detected mains failure.
  if (!ReadMeasurement() || (Measurement().InputBits & kMainsFailureBit) == 0)
    Fail(QStringLiteral("Error en deteccion fallo de red"));
  SerialStage(serial);
  IniCom_Click();
}

// The last read lies beyond the limit: a level first reached on read 21 ends the loop but still
// returns false, while read 20 returns true.
bool TestVX2Page::ChargeReaches(bool (*reached)(float volts)) {
  for (int read = 1; read <= kChargeReads; ++read)
    if (ReadMeasurement() && reached(Measurement().SupplyVolts)) return read <= kChargeInTime;
  return false;
}

// The whole mask is compared, so a set mains-failure bit fails it too: 85 | 256 = 341 is not 85.
// The result tells only whether a measurement came, not whether the mask matched.
bool TestVX2Page::CheckOutputs(const char* command, int16_t mask) {
  Send(QLatin1String(command));
  Delay(timing().settleMs);
  const bool came = ReadMeasurement();
  if (!came || Measurement().InputBits != mask)
    Fail(WithReading(QStringLiteral("Error en S0, se esperaba %1, lectura=").arg(mask), came,
                     numText(Measurement().InputBits)));
  return came;
}

}  // namespace talvo
