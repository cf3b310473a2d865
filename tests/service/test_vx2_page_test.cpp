// The production test of the sibling unit against the simulated unit: a
// passing run and its verdict, the charge circuit falling and rising within
// twenty measurements, the outputs, the probe temperature, the GSM module,
// the mains-failure input, a unit that does not acknowledge the first
// command, a measurement that does not come, and the serial number.
#include "service/test_vx2_page.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>

#include "platform/digit_box.h"
#include "service/production_test_fixture.h"
#include "support/expect_fits.h"
#include "support/qt_print.h"

namespace talvo::test {
namespace {

constexpr char kConnect[] = "Conecte la bateria";
constexpr char kMains[] = "Desconecte la tension de red";
constexpr char kProbe[] = "41ONEWCONF0=,UNIT=,ONEWADD=000.000.000.000.000.000.000.000,1WTEMP";
// Measurements of a passing run with the default charge trace: two falling,
// two rising, outputs on, outputs off, one GSM poll, the mains check.
constexpr int kOnRead = 5;
constexpr int kOffRead = 6;
constexpr int kMainsRead = 8;

class TestVX2PageTest : public ProductionTestFixture {
 protected:
  TestVX2PageTest() {
    // The operator disconnects the mains when asked to.
    dialogs.onMessage = [this](const QString& text) {
      if (text == kMains) bench().mainsFailed = true;
    };
  }
  TestVX2Page& p() { return page<TestVX2Page>(PageId::TestVX2); }
  // A run on a fresh bench.
  void runFresh() {
    bench().mainsFailed = false;
    bench().measurements = 0;
    connect();
    run(p());
  }
  // Changes the measurement numbered `read` of the run (from 1).
  void atRead(int read, std::function<void(sim::SimMeasurement&)> change) {
    bench().adjust = [this, read, change](sim::SimMeasurement& m) {
      if (bench().measurements == read) change(m);
    };
  }
};

TEST_F(TestVX2PageTest, APassingRunWritesTheSerialOnceAndEndsWithTheVerdict) {
  setUnitSerial("0");
  SerialCounter::Store("41");
  TestVX2Page& page = p();
  connect();
  QStringList labels;
  QObject::connect(&sim, &sim::SimUnit::frameReceived, [&](const sim::Received& r) {
    if (r.code() == "41") labels << page.LabelTest->text();
    EXPECT_TRUE(ctx.state.TestRunning);
  });
  run(page);

  EXPECT_EQ(messages(), (QStringList{kConnect, kMains}));
  EXPECT_EQ(dialogs.messages[0].title, "");
  EXPECT_EQ(page.LabelTest->text(), kPassed);
  EXPECT_FALSE(ctx.state.TestRunning);
  QList<QByteArray> commands;
  for (const auto& r : sim.journal()) commands << r.body;
  const QList<QByteArray> expected{
      kProbe, "41OUT0=0;OUT1=0", "F4", "F4", "F4", "F4", "41OUT0=1;OUT1=1", "F4",
      "41OUT0=0;OUT1=0", "F4", "41OUT0=0;OUT1=0", "F4", "F4", "F62403050042", "44"};
  EXPECT_EQ(commands, expected);
  EXPECT_EQ(SerialCounter::Stored(), "42");
  EXPECT_EQ(page.DigitSerial->text(), "2403050042");
  EXPECT_EQ(page.ProgressBar1->value(), 18);
  EXPECT_EQ(labels, (QStringList{"Iniciando...", "Iniciando...", "Comprobando E/S...",
                                 "Comprobando E/S...", "Comprobando E/S..."}));
  EXPECT_EQ(bench().idleCommands, 0);
  // The next tick closes the link.
  EXPECT_TRUE(general().StartStopRequest());
  tick();
  EXPECT_FALSE(ctx.state.CommsOpen);
}

TEST_F(TestVX2PageTest, AUnitWithItsOwnSerialKeepsItAndShowsItButTheCounterAdvances) {
  SerialCounter::Store("7");
  runFresh();
  EXPECT_EQ(count("F6"), 0);
  EXPECT_EQ(SerialCounter::Stored(), "8");
  EXPECT_EQ(p().DigitSerial->text(), "TV-000123");
  // The timer shows the battery, never the serial.
  p().DigitSerial->setText("1");
  connect();
  p().Timer1_Timer();
  EXPECT_EQ(p().DigitSerial->text(), "1");
  EXPECT_EQ(p().DigitVin->text(), " 12.5");
}

TEST_F(TestVX2PageTest, TheChargeMustFallAndRiseWithinTwentyMeasurementsEach) {
  const auto repeat = [](int n, const QByteArray& v) { return QList<QByteArray>(n, v); };
  struct Case {
    const char* what;
    QList<QByteArray> trace;
    int reads;  // of both charge stages
    QStringList failures;
  };
  const Case cases[] = {
      {"falls at the 20th", repeat(19, "3") + QList<QByteArray>{"0.05", "4.2"}, 21, {}},
      {"falls at the 21st",
       repeat(20, "3") + QList<QByteArray>{"0.05", "4.2"},
       22,
       {"Error en circuito de carga, la tension no baja"}},
      {"never below 0.1",
       {"0.1"},
       42,
       {"Error en circuito de carga, la tension no baja",
        "Error en circuito de carga, la tension no alcanza 4.2v"}},
      {"rises at the 20th", QList<QByteArray>{"0.05"} + repeat(19, "4.18") + repeat(1, "4.19"),
       21, {}},
      {"rises at the 21st",
       QList<QByteArray>{"0.05"} + repeat(20, "4.18") + repeat(1, "4.19"),
       22,
       {"Error en circuito de carga, la tension no alcanza 4.2v"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bench().supplyTrace = c.trace;
    runFresh();
    EXPECT_EQ(bench().measurements, c.reads + 4);
    EXPECT_EQ(messages(), c.failures + (QStringList{kConnect, kMains}));
    EXPECT_EQ(p().LabelTest->text(), c.failures.isEmpty() ? kPassed : kFailed);
  }
}

TEST_F(TestVX2PageTest, TheOutputsTheProbeAndTheMainsInputEachFailWithTheirMessage) {
  struct Case {
    const char* what;
    int read;
    std::function<void(sim::SimMeasurement&)> change;
    QStringList failures;
  };
  const Case cases[] = {
      {"on with the mains bit", kOnRead, [](auto& m) { m.inputs = "341"; },
       {"Error en S0, se esperaba 85, lectura= 341"}},
      {"off", kOffRead, [](auto& m) { m.inputs = "168"; },
       {"Error en S0, se esperaba 170, lectura= 168"}},
      {"probe at 5", kOffRead, [](auto& m) { m.analogs[0] = "5"; }, {}},
      {"probe at 40", kOffRead, [](auto& m) { m.analogs[0] = "40"; }, {}},
      {"probe at 40.5", kOffRead, [](auto& m) { m.analogs[0] = "40.5"; },
       {"Error temperatura de sonda fuera de rango, lectura= 40.5"}},
      {"probe at 4.99", kOffRead, [](auto& m) { m.analogs[0] = "4.99"; },
       {"Error temperatura de sonda fuera de rango, lectura= 4.99"}},
      {"gsm", kOffRead + 1, [](auto& m) { m.gsm = "6"; }, {"Error, Gsm SIM no presente"}},
      {"mains 256", kMainsRead, [](auto& m) { m.inputs = "256"; }, {}},
      {"mains 426", kMainsRead, [](auto& m) { m.inputs = "426"; }, {}},
      {"mains 170", kMainsRead, [](auto& m) { m.inputs = "170"; },
       {"Error en deteccion fallo de red"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    atRead(c.read, c.change);
    runFresh();
    QStringList expected{kConnect};
    for (const QString& f : c.failures)
      if (f != "Error en deteccion fallo de red") expected << f;
    expected << kMains;
    if (c.failures.contains("Error en deteccion fallo de red")) expected << c.failures;
    EXPECT_EQ(messages(), expected);
    EXPECT_EQ(p().LabelTest->text(), c.failures.isEmpty() ? kPassed : kFailed);
  }
}

TEST_F(TestVX2PageTest, AUnitThatDoesNotAcknowledgeFailsYetTheMainsCheckRuns) {
  setUnitSerial("0");
  sim.device().acceptValues = false;
  // The refused commands do not tell the bench which unit it holds.
  bench().wiring = sim::SimTestBench::Wiring::Sibling;
  runFresh();
  EXPECT_EQ(messages(), QStringList{kMains});
  EXPECT_EQ(p().LabelTest->text(), kFailed);
  EXPECT_EQ(received("41"), (QList<QByteArray>{kProbe + 2, "OUT0=0;OUT1=0"}));
  EXPECT_EQ(count("F4"), 1);
  EXPECT_EQ(count("F6"), 0);
  EXPECT_EQ(SerialCounter::Stored(), "");
  EXPECT_TRUE(general().StartStopRequest());
  // Without the mains disconnected the check fails as well.
  dialogs.onMessage = nullptr;
  runFresh();
  EXPECT_EQ(messages(), (QStringList{kMains, "Error en deteccion fallo de red"}));
}

TEST_F(TestVX2PageTest, AMeasurementThatDoesNotComeFailsTheChecksThatJudgeIt) {
  // The measurement after "both outputs off" never comes.
  bench().adjust = [this](sim::SimMeasurement&) {
    if (bench().measurements == kOnRead) sim.faults("F4").dropFirst = Comms::kSends;
  };
  runFresh();
  EXPECT_EQ(messages(), (QStringList{kConnect, "Error en S0, se esperaba 170, lectura=",
                                     "Error temperatura de sonda fuera de rango, lectura=",
                                     kMains}));
  EXPECT_EQ(p().LabelTest->text(), kFailed);
}

TEST_F(TestVX2PageTest, TheRunWaitsBeforeItsFirstCommand) {
  EXPECT_EQ(TestTiming{}.startMs, 2000);
  EXPECT_EQ(TestTiming{}.settleMs, 3000);
  EXPECT_EQ(TestTiming{}.replyMs, 1000);
  TestVX2Page& page = p();
  TestTiming t = page.timing();
  t.startMs = 300;
  page.setTiming(t);
  connect();
  QElapsedTimer clock;
  qint64 first = -1;
  QObject::connect(&sim, &sim::SimUnit::frameReceived, [&](const sim::Received&) {
    if (first < 0) first = clock.elapsed();
  });
  page.Timer1_Timer();
  clock.start();
  page.Command1->click();
  EXPECT_GE(first, 300);
}

// The shared counter cannot be stored: the run fails at once with its
// message, before the charge checks, and writes no serial.
TEST_F(TestVX2PageTest, ACounterThatCannotBeStoredFailsTheRunAtOnce) {
  setUnitSerial("0");
  counterStoreUnwritable();
  runFresh();
  EXPECT_EQ(messages(), QStringList{"No se pudo guardar el contador de numeros de serie"});
  EXPECT_EQ(p().LabelTest->text(), kFailed);
  EXPECT_EQ(bench().measurements, 0);
  EXPECT_EQ(count("F6"), 0);
  EXPECT_FALSE(ctx.state.TestRunning);
  EXPECT_TRUE(ctx.state.CommsOpen);
}

TEST(TestVX2PageLayout, FixedTextsAndEveryControlFitTheArea) {
  TempLang lang;
  AppContext ctx;
  TestVX2Page page(ctx);
  page.initialise();
  EXPECT_EQ(page.findChild<QLabel*>("Titulo")->text(), "TEST");
  EXPECT_EQ(page.Label1->text(), "Iniciar el test con la bateria desconectada.");
  EXPECT_EQ(page.findChild<QLabel*>("Label2"), nullptr);
  EXPECT_EQ(page.Command1->text(), "Iniciar Test");
  page.LabelTest->setText("Control de calidad superado con exito");
  expectFits(page, "fixed texts");
}

}  // namespace
}  // namespace talvo::test
