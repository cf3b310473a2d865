// The production test of a new unit against the simulated unit: a passing
// run and its verdict, each kind of failed check with its message, the serial
// number written once and the counter advanced once per run, the GSM stage,
// a unit that does not answer, the windows at their ends in single precision,
// and a run that cannot start twice.
#include "service/test_page.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <cmath>

#include "platform/digit_box.h"
#include "platform/values.h"
#include "service/production_test_fixture.h"
#include "support/expect_fits.h"
#include "support/qt_print.h"

namespace talvo::test {
namespace {

constexpr char kOff[] = "41VO0=0;VO1=0;VO2=0;VO3=0";
constexpr char kMeter[] = "Compruebe que la tension del polimetro es menor de 50mV";

// The count the unit reports for `volts`, so that the page reads exactly
// that single.
QByteArray countFor(float volts) {
  return QByteArray::number(double(volts) / kTestAnalogVoltsPerCount, 'g', 17);
}

class TestPageTest : public ProductionTestFixture {
 protected:
  TestPage& p() { return page<TestPage>(PageId::Test); }
  // The output setting the bench is in: 0 to 3 at 12, 4 to 7 at 24; -1 with
  // every output at 0.
  int step() {
    for (int o = 0; o < 4; ++o)
      if (bench().levels[size_t(o)] != 0) return o + (bench().levels[size_t(o)] >= 24 ? 4 : 0);
    return -1;
  }
  void runConnected() {
    connect();
    run(p());
  }
};

TEST_F(TestPageTest, APassingRunWritesTheSerialOnceAndEndsWithTheMeterCheckAndTheVerdict) {
  setUnitSerial("0");
  SerialCounter::Store("41");
  TestPage& page = p();
  EXPECT_EQ(page.LabelTest->text(), "Preparado");
  connect();
  QStringList labels;
  QObject::connect(&sim, &sim::SimUnit::frameReceived, [&](const sim::Received& r) {
    if (r.code() == "41" || r.code() == "F5") labels << page.LabelTest->text();
    EXPECT_TRUE(ctx.state.TestRunning);
  });
  run(page);

  EXPECT_EQ(messages(), QStringList{kMeter});
  EXPECT_EQ(dialogs.messages[0].title, "");
  EXPECT_EQ(page.LabelTest->text(), kPassed);
  EXPECT_FALSE(ctx.state.TestRunning);
  EXPECT_FALSE(page.Running());
  // The commands in their order.
  QList<QByteArray> expected41{kOff};
  for (const auto& s : TestPage::kOutputSteps)
    expected41 << kOff << QByteArray("41VO") + QByteArray::number(s.output) + '=' +
                              QByteArray::number(s.level);
  expected41 << kOff;
  QList<QByteArray> commands;
  for (const auto& r : sim.journal()) commands << r.body;
  QList<QByteArray> only41;
  for (const QByteArray& c : commands)
    if (c.startsWith("41")) only41 << c;
  EXPECT_EQ(only41, expected41);
  EXPECT_EQ(bench().measurements, 9);  // eight settings, one GSM poll
  EXPECT_EQ(received("F6"), QList<QByteArray>{"2403050042"});
  EXPECT_EQ(SerialCounter::Stored(), "42");
  EXPECT_EQ(bench().idleCommands, 1);
  // The serial stage, then the information read, then the idle mode.
  const qsizetype f6 = commands.indexOf("F62403050042");
  EXPECT_EQ(commands.mid(f6 + 1).first(), "44");
  EXPECT_EQ(commands.last(), "F5");
  EXPECT_EQ(page.DigitSerial->text(), "2403050042");
  EXPECT_EQ(page.ProgressBar1->value(), 18);
  EXPECT_EQ(labels.first(), "Iniciando...");
  EXPECT_TRUE(labels.contains("Comprobando E/S (1/8)..."));
  EXPECT_TRUE(labels.contains("Comprobando E/S (8/8)..."));
  EXPECT_EQ(labels.last(), "Comprobacion de consumo en modo idle, desconecte el USB y J9");

  // The next tick closes the link; the timer then disables the start button.
  EXPECT_TRUE(general().StartStopRequest());
  tick();
  EXPECT_FALSE(ctx.state.CommsOpen);
  page.Timer1_Timer();
  EXPECT_FALSE(page.Command1->isEnabled());
}

TEST_F(TestPageTest, AUnitWithItsOwnSerialKeepsItButTheCounterStillAdvances) {
  SerialCounter::Store("7");
  runConnected();
  EXPECT_EQ(count("F6"), 0);
  EXPECT_EQ(SerialCounter::Stored(), "8");
  EXPECT_EQ(p().DigitSerial->text(), "TV-000123");
  EXPECT_EQ(p().LabelTest->text(), kPassed);
  // The next run advances it again.
  connect();
  run(p());
  EXPECT_EQ(SerialCounter::Stored(), "9");
}

TEST_F(TestPageTest, AYearBelowTenLosesItsLeadingZeroAndTheCounterWraps) {
  setToday(QDate(2009, 12, 31));
  setUnitSerial("0");
  SerialCounter::Store("9999");
  runConnected();
  EXPECT_EQ(received("F6"), QList<QByteArray>{"912310000"});
  EXPECT_EQ(SerialCounter::Stored(), "0");
  EXPECT_EQ(p().DigitSerial->text(), "912310000");
}

TEST_F(TestPageTest, EachFailedCheckShowsItsMessageAndTheRunGoesOn) {
  struct Case {
    const char* what;
    int step;
    std::function<void(sim::SimMeasurement&)> change;
    const char* message;
  };
  const Case cases[] = {
      {"mask", 0, [](auto& m) { m.inputs = "7"; }, "Error en S0, se esperaba 5, lectura= 7"},
      {"set input", 0, [](auto& m) { m.analogs[0] = countFor(4.81f); },
       "Error en A0, se esperaba 4.7, lectura= 4.81"},
      {"set input at 24", 6, [](auto& m) { m.analogs[2] = countFor(8.5f); },
       "Error en A2, se esperaba 8.7, lectura= 8.5"},
      {"input 3", 7, [](auto& m) { m.analogs[3] = countFor(2.6f); },
       "Error en A3, se esperaba 2.5, lectura= 2.6"},
      {"another input", 4, [](auto& m) { m.analogs[3] = countFor(0.75f); },
       "Error en A3, se esperaba < 0.7, lectura= .75"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bench().adjust = [this, &c](sim::SimMeasurement& m) {
      if (step() == c.step) c.change(m);
    };
    connect();
    run(p());
    EXPECT_EQ(messages(), (QStringList{c.message, kMeter}));
    EXPECT_EQ(p().LabelTest->text(), kFailed);
    EXPECT_EQ(bench().idleCommands, 1);
    bench().idleCommands = 0;
    tick();  // the link closed again
  }
}

TEST_F(TestPageTest, ALowBatteryAndEachBadGsmStatusFailTheRun) {
  sim::SetInfo(sim.device(), "VBAT", "4.9");
  bench().gsm = "4";
  runConnected();
  EXPECT_EQ(messages(), (QStringList{"Tension de bateria demasiado baja",
                                     "Error, Gsm no registrado", kMeter}));
  EXPECT_EQ(p().LabelTest->text(), kFailed);
}

TEST_F(TestPageTest, TheGsmStagePollsUntilTheModuleReportsAndElevenTimesAtMost) {
  struct Case {
    QList<QByteArray> sequence;  // after the eight output measurements
    QByteArray then;
    int polls;
    QStringList failures;
  };
  const QList<QByteArray> outputs(8, "0");
  const Case cases[] = {
      {{"0", "0"}, "1", 3, {}},
      {{}, "0", 11, {"Error, Gsm inicializando"}},
      {{"0"}, "9", 2, {}},
      {{}, "-1", 1, {}},
      {{}, "2", 1, {"Error, PIN bloqueado"}},
      {{}, "8", 1, {"Error, Gsm PIN no valido"}},
      {{}, "70000", 1, {}},  // saturates to 32767: an unknown status passes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.then.toStdString());
    bench().gsmSequence = outputs + c.sequence;
    bench().gsm = c.then;
    bench().measurements = 0;
    connect();
    run(p());
    EXPECT_EQ(bench().measurements, 8 + c.polls);
    EXPECT_EQ(messages(), c.failures + QStringList{kMeter});
    tick();
  }
}

TEST_F(TestPageTest, AUnitThatDoesNotAcknowledgeTheFirstCommandFailsWithoutChecksOrSerial) {
  setUnitSerial("0");
  sim.device().acceptValues = false;
  runConnected();
  EXPECT_EQ(messages(), QStringList{kMeter});
  EXPECT_EQ(p().LabelTest->text(), kFailed);
  EXPECT_EQ(received("41"), QList<QByteArray>{"VO0=0;VO1=0;VO2=0;VO3=0"});
  EXPECT_EQ(count("F4"), 0);
  EXPECT_EQ(count("F6"), 0);
  EXPECT_EQ(SerialCounter::Stored(), "");
  EXPECT_EQ(count("44"), 1);
  EXPECT_EQ(bench().idleCommands, 1);
}

TEST_F(TestPageTest, AMeasurementThatDoesNotComeFailsEveryCheckOfItsSetting) {
  connect();
  // A first run leaves a good measurement behind.
  run(p());
  ASSERT_EQ(messages(), QStringList{kMeter});
  connect();
  sim.faults("F4").dropFirst = Comms::kSends;  // the first setting's measurement
  run(p());
  EXPECT_EQ(messages(), (QStringList{"Error en S0, se esperaba 5, lectura=",
                                     "Error en A0, se esperaba 4.7, lectura=",
                                     "Error en A1, se esperaba < 0.7, lectura=",
                                     "Error en A2, se esperaba < 0.7, lectura=",
                                     "Error en A3, se esperaba < 0.7, lectura=", kMeter}));
  EXPECT_EQ(p().LabelTest->text(), kFailed);
}

TEST_F(TestPageTest, TheWindowsHoldTheirEndsInSinglePrecision) {
  // Every set input at one end of its window (the others at exactly 0.7),
  // then just beyond it.
  const auto endOf = [](const TestPage::OutputStep& s, bool high) { return high ? s.high : s.low; };
  for (bool high : {false, true}) {
    for (bool beyond : {false, true}) {
      SCOPED_TRACE(testing::Message() << "high " << high << " beyond " << beyond);
      bench().adjust = [&, this](sim::SimMeasurement& m) {
        const int k = step();
        if (k < 0) return;
        const auto& s = TestPage::kOutputSteps[size_t(k)];
        for (int c = 0; c < 4; ++c) m.analogs[size_t(c)] = countFor(0.7f);
        float v = endOf(s, high);
        if (beyond) v = std::nextafter(v, high ? 100.0f : 0.0f);
        m.analogs[size_t(s.output)] = countFor(v);
      };
      connect();
      run(p());
      QStringList expected;
      if (beyond)
        for (const auto& s : TestPage::kOutputSteps)
          expected << QStringLiteral("Error en A%1, se esperaba %2, lectura=%3")
                          .arg(s.output)
                          .arg(QLatin1String(s.expected))
                          .arg(numTextSingle(std::nextafter(endOf(s, high), high ? 100.0f : 0.0f)));
      EXPECT_EQ(messages(), expected + QStringList{kMeter});
      tick();
    }
  }
}

TEST_F(TestPageTest, ARunCannotStartTwiceAndAClickDuringAnExchangeWaitsForTheLink) {
  connect();
  TestPage& page = p();
  page.Timer1_Timer();
  // A click while another exchange holds the link waits for it.
  {
    Comms::Hold hold = comms.tryAcquire();
    ASSERT_TRUE(hold);
    page.Command1->click();
    EXPECT_TRUE(page.Running());
    EXPECT_EQ(count("41"), 0);
    page.Command1->click();  // a second press while it waits
  }
  // A press during the run's last message box.
  dialogs.onMessage = [&](const QString&) { page.Command1->click(); };
  QCoreApplication::processEvents();
  for (int i = 0; i < 50 && page.Running(); ++i) QCoreApplication::processEvents();
  EXPECT_FALSE(page.Running());
  EXPECT_EQ(count("F5"), 1);
  EXPECT_EQ(bench().measurements, 9);
  EXPECT_EQ(messages(), QStringList{kMeter});
}

TEST_F(TestPageTest, AClickWhoseLinkClosedWhileItWaitedRunsNothing) {
  connect();
  TestPage& page = p();
  page.Timer1_Timer();
  {
    Comms::Hold hold = comms.tryAcquire();
    page.Command1->click();
    ctx.state.CommsOpen = false;  // the exchange it waited for closed the link
  }
  for (int i = 0; i < 50 && page.Running(); ++i) QCoreApplication::processEvents();
  EXPECT_FALSE(page.Running());
  EXPECT_TRUE(sim.journal().empty());
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(page.LabelTest->text(), "Preparado");
}

// A counter the store cannot keep: the run fails at once with its message
// (no title), sends nothing more and writes no serial; the link stays open.
TEST_F(TestPageTest, ACounterThatCannotBeStoredFailsTheRunAtOnce) {
  setUnitSerial("0");
  counterStoreUnwritable();
  runConnected();
  EXPECT_EQ(messages(), QStringList{"No se pudo guardar el contador de numeros de serie"});
  EXPECT_EQ(dialogs.messages[0].title, "");
  EXPECT_EQ(p().LabelTest->text(), kFailed);
  EXPECT_EQ(received("41"), QList<QByteArray>{QByteArray(kOff).mid(2)});
  EXPECT_EQ(count("F4"), 0);
  EXPECT_EQ(count("F6"), 0);
  EXPECT_EQ(count("F5"), 0);
  EXPECT_FALSE(ctx.state.TestRunning);
  EXPECT_FALSE(general().StartStopRequest());
  EXPECT_TRUE(ctx.state.CommsOpen);
}

// The operator closes the link during a run, with either button: the run
// ends at its next step, failed, with no "#F6", and the link closes at the
// following tick. The unit answered the first command and then fell silent.
TEST_F(TestPageTest, ACloseAskedForDuringTheRunEndsItAtItsNextStep) {
  for (const char* button : {"Command2", "IniCom"}) {
    SCOPED_TRACE(button);
    setUnitSerial("0");
    SerialCounter::Store(QString());
    TestPage& page = p();
    connect();
    const auto silence = silentAfterFirstTestCommand();
    size_t framesAtThePress = 0;
    dialogs.defaultMessageAnswer = MsgResult::Ok;
    dialogs.onMessage = [&](const QString&) {
      if (framesAtThePress) return;
      framesAtThePress = sim.journal().size();
      (QLatin1String(button) == QLatin1String("IniCom") ? general().IniCom : page.Command2)->click();
    };
    run(page);
    // At most the message on show at the press.
    EXPECT_EQ(messages(), QStringList{"Error en S0, se esperaba 5, lectura="});
    EXPECT_EQ(page.LabelTest->text(), kFailed);
    EXPECT_FALSE(page.Running());
    EXPECT_FALSE(ctx.state.TestRunning);
    EXPECT_EQ(sim.journal().size(), framesAtThePress) << "nothing sent after the press";
    EXPECT_EQ(count("F6"), 0);
    EXPECT_EQ(SerialCounter::Stored(), "1") << "the counter drawn keeps its value";
    EXPECT_TRUE(ctx.state.CommsOpen);
    tick();
    EXPECT_FALSE(ctx.state.CommsOpen);
    dialogs.onMessage = nullptr;
    QObject::disconnect(silence);
  }
}

TEST_F(TestPageTest, TheTimerShowsBatteryAndSerialOnlyWhileTheLinkIsOpen) {
  TestPage& page = p();
  EXPECT_EQ(page.Timer1->interval(), 1000);
  page.Timer1_Timer();
  EXPECT_FALSE(page.Command1->isEnabled());
  EXPECT_EQ(page.DigitVin->text(), "0");
  connect();
  page.Timer1_Timer();
  EXPECT_TRUE(page.Command1->isEnabled());
  EXPECT_EQ(page.DigitVin->text(), " 12.5");
  EXPECT_EQ(page.DigitSerial->text(), "TV-000123");
  // "Iniciar/ Parar Comunicacion" asks the scheduler to close the link.
  page.Command2->click();
  EXPECT_TRUE(general().StartStopRequest());
  tick();
  page.Timer1_Timer();
  EXPECT_FALSE(page.Command1->isEnabled());
  EXPECT_EQ(page.DigitVin->text(), " 12.5");
}

TEST(TestPageLayout, FixedTextsAndEveryControlFitTheArea) {
  TempLang lang;
  AppContext ctx;
  TestPage page(ctx);
  page.initialise();
  EXPECT_EQ(page.findChild<QLabel*>("Titulo")->text(), "TEST");
  EXPECT_EQ(page.Command2->text(), "Iniciar/ Parar Comunicacion");
  EXPECT_EQ(page.Command1->text(), "Iniciar Test");
  EXPECT_FALSE(page.Command1->isEnabled());
  EXPECT_EQ(page.Label2->text(), "Posicion jumper para prueba:");
  // The picture ships beside the program.
  EXPECT_FALSE(page.Picture1->pixmap().isNull());
  EXPECT_EQ(page.DigitSerial->places(), 10);
  EXPECT_EQ(page.DigitVin->places(), 5);
  EXPECT_EQ(page.ProgressBar1->maximum(), 100);
  EXPECT_TRUE(page.Timer1->isActive());
  page.LabelTest->setText("Comprobacion de consumo en modo idle, desconecte el USB y J9");
  page.DigitSerial->setText("2403050042");
  expectFits(page, "fixed texts");
}

}  // namespace
}  // namespace talvo::test
