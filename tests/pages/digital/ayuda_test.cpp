/*
 * Checks the ratio between pulses and flow twice: directly through pulseRatio, with tables of
 * inputs and faults, and through the Ayuda dialog, whose widgets are found by object name, filled
 * and clicked. The dialog has two stages of failure. A box whose text fails its check turns red
 * and the last result stays; a computation that fails raises a message and empties the result.
 * ScriptedDialogs stands in for the user, recording messages and running a handler for each modal
 * opening.
 */
#include "pages/digital/ayuda.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "pages/digital/named_child.h"
#include "platform/values.h"
#include "support/qt_print.h"
#include "support/red_box.h"
#include "support/scripted_dialogs.h"
#include "support/temp_lang.h"

namespace talvo {
namespace {

const QString kModel = QStringLiteral("KTV640");

using test::child;

class AyudaTest : public testing::Test {
 protected:
  // Fills the boxes and lists and clicks "Calcular".
  void calc(const QString& timeBase, const QString& pulses, int pulseUnit = 0, int flowUnit = 0) {
    child<QLineEdit>(dialog, "TextTimeBase")->setText(timeBase);
    child<QLineEdit>(dialog, "TextPulsos")->setText(pulses);
    child<QComboBox>(dialog, "ComboPulso")->setCurrentIndex(pulseUnit);
    child<QComboBox>(dialog, "ComboEq")->setCurrentIndex(flowUnit);
    // click() runs the connected slots before it returns, so a test can read result() straight
    // afterwards without pumping events.
    child<QPushButton>(dialog, "CalcButton")->click();
  }
  QString result() { return child<QLineEdit>(dialog, "TextEqUn")->text(); }

  // Declared before the dialog, so it is in place when the dialog is built and is destroyed after
  // it.
  test::ScriptedDialogs seam;
  Ayuda dialog{kModel};
};

// The plain quotient is 10 / 60 = .1666667. A pulse in m3 counts as 1000 litres, an hourly unit
// divides by 60 / 3600 instead of 60, and m3 / hour also divides by 1000. For m3 to m3 / hour the
// two thousands cancel: (10 * 1000 / 1000) / (60 / 3600) = 600.
TEST(PulseRatioTest, EveryPairOfUnitsUsesTheFactorsOfItsEntries) {
  // 10 per pulse over 60 seconds.
  struct Case {
    int pulseUnit, flowUnit;
    const char* text;
  } const cases[] = {
      {0, 0, " .1666667"},  // litres, litres / second
      {0, 1, " .6"},        // litres, m3 / hour: (10 / 1000) / (60 / 3600)
      {0, 2, " .1666667"},  // litres, other / second
      {0, 3, " 600"},       // litres, other / hour
      {1, 0, " 166.6667"},  // m3, litres / second
      {1, 1, " 600"},       // m3, m3 / hour
      {1, 2, " 166.6667"},  // m3, other / second
      {1, 3, " 600000"},    // m3, other / hour
      {2, 0, " .1666667"},  // other, litres / second
      {2, 1, " .6"},        // other, m3 / hour: divided by 1000 all the same
      {2, 2, " .1666667"},  // other, other / second
      {2, 3, " 600"},       // other, other / hour
      {7, 9, " .1666667"},  // entries outside the lists count as the first ones
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pulseUnit << "/" << c.flowUnit);
    const RatioResult r = pulseRatio(60, 10, c.pulseUnit, c.flowUnit);
    EXPECT_EQ(r.fault, RatioFault::None);
    // numTextSingle keeps a leading space where a minus sign would go and drops the zero before
    // the point, hence " .6".
    EXPECT_EQ(numTextSingle(r.ratio), QString::fromLatin1(c.text));
  }
  // Compares the floats themselves, because the text form above is rounded to seven digits. 0.5 is
  // exact as a float, so narrowing the quantity first does not change the expected quotient.
  EXPECT_EQ(pulseRatio(60, 10, 0, 0).ratio, float(10.0 / 60));
  EXPECT_EQ(pulseRatio(60, 0.5, 0, 0).ratio, float(double(0.5f) / 60));
}

// The time base is rounded to a whole number, halves to even, before it is judged: 0.4 becomes 0
// and is a fault, 2.5 becomes 2 and gives 10 / 2 = 5. The whole number must lie within -32768 to
// 32767; a negative one is accepted and gives a negative ratio.
TEST(PulseRatioTest, ZeroOutOfRangeAndNegativeInputs) {
  struct Case {
    const char* name;
    double timeBase, quantity;
    int pulseUnit, flowUnit;
    RatioFault fault;
    float ratio;
  } const cases[] = {
      {"time base 0", 0, 10, 0, 0, RatioFault::TimeBaseZero, 0},
      {"time base 0.4 rounds to 0", 0.4, 10, 0, 0, RatioFault::TimeBaseZero, 0},
      {"time base 2.5 rounds to 2", 2.5, 10, 0, 0, RatioFault::None, 5},
      {"time base above 16 bits", 32768, 10, 0, 0, RatioFault::TimeBaseRange, 0},
      {"time base below 16 bits", -32769, 10, 0, 0, RatioFault::TimeBaseRange, 0},
      {"time base at the 16-bit edge", -32768, 32768, 0, 0, RatioFault::None, -1},
      {"negative time base", -60, 30, 0, 0, RatioFault::None, -0.5f},
      {"quantity 0", 60, 0, 0, 0, RatioFault::ResultZero, 0},
      {"quantity so small the ratio is 0", 3600, 1e-45, 0, 3, RatioFault::None, 1e-45f},
      {"quantity so small the ratio underflows", 3600, 1e-45, 0, 0, RatioFault::ResultZero, 0},
      {"quantity beyond a float", 60, 1e39, 0, 0, RatioFault::QuantityRange, 0},
      {"m3 beyond a float", 60, 1e36, 1, 0, RatioFault::QuantityRange, 0},
      {"ratio beyond a float", 1, 3e38, 0, 3, RatioFault::ResultRange, 0},
  };
  // The 1e-45 rows sit on both sides of underflow: per hour, 3600 seconds divide by 1 and the tiny
  // value stays; per second they divide by 3600 and it becomes 0. At the other end, 1e36 m3 is
  // 1e39 litres, past the float limit near 3.4e38, while 3e38 litres fits and goes over only when
  // the hourly factor multiplies it by 3600.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RatioResult r = pulseRatio(c.timeBase, c.quantity, c.pulseUnit, c.flowUnit);
    EXPECT_EQ(r.fault, c.fault);
    // The ratio is compared only for rows without a fault; the 0 in the other rows is a filler and
    // promises nothing about the field.
    if (c.fault == RatioFault::None) {
      EXPECT_EQ(r.ratio, c.ratio);
    }
  }
}

TEST_F(AyudaTest, LoadsItsCaptionsAndListsOnTheFirstEntries) {
  EXPECT_EQ(dialog.windowTitle(), "Ayuda");
  EXPECT_EQ(child<QLabel>(dialog, "LabelTimeBase")->text(), "Base de tiempos:");
  EXPECT_EQ(child<QLabel>(dialog, "LabelSegundos")->text(), "Segundos");
  EXPECT_EQ(child<QLabel>(dialog, "LabelPulsoPasan")->text(), "Por cada pulso pasan:");
  EXPECT_EQ(child<QLabel>(dialog, "LabelCaudalEn")->text(), "El caudal se debe expresar en:");
  EXPECT_EQ(child<QLabel>(dialog, "LabelEqUnidad")->text(),
            "Equivalencia pulsos - unidad de ingenieria:");
  EXPECT_EQ(child<QPushButton>(dialog, "CalcButton")->text(), "Calcular");
  EXPECT_EQ(child<QPushButton>(dialog, "CancelButton")->text(), "Salir");
  // The position in each list is the unit number that the calculation uses, so reordering the
  // entries would change the results: entry 1 here has to stay m3, and the hourly entries of the
  // other list have to keep their places.
  auto* pulso = child<QComboBox>(dialog, "ComboPulso");
  ASSERT_EQ(pulso->count(), 3);
  EXPECT_EQ(pulso->itemText(1), "m3");
  EXPECT_EQ(pulso->currentIndex(), 0);
  auto* eq = child<QComboBox>(dialog, "ComboEq");
  ASSERT_EQ(eq->count(), 4);
  EXPECT_EQ(eq->itemText(3), "Otra unidad / hora");
  EXPECT_EQ(eq->currentIndex(), 0);
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST(AyudaTextTest, EveryTextPassesThroughTheTranslationTable) {
  test::TempLang lang;
  ASSERT_TRUE(lang.init({"{Español}{English}", "{Ayuda}{Help}", "{Calcular}{Compute}",
                         "{m3 / hora}{m3 / hour}"}));
  // The language is chosen before the dialog is built, since nothing afterwards asks the dialog to
  // load its captions again.
  Lang::instance().LangSel = 2;
  Ayuda dialog(kModel);
  EXPECT_EQ(dialog.windowTitle(), "Help");
  EXPECT_EQ(child<QPushButton>(dialog, "CalcButton")->text(), "Compute");
  EXPECT_EQ(child<QComboBox>(dialog, "ComboEq")->itemText(1), "m3 / hour");
  EXPECT_EQ(child<QPushButton>(dialog, "CancelButton")->text(), "Salir");  // not held: learned
  // A text the table does not hold is shown as it stands and added to the file as a line with the
  // Spanish group alone, ready for a translation.
  EXPECT_TRUE(QString::fromLatin1(lang.bytes()).contains("{Salir}\r\n"));
}

TEST_F(AyudaTest, ShowsTheRatioInTheNumberTextForm) {
  calc("60", "0.5");
  EXPECT_EQ(result(), numTextSingle(float(double(0.5f) / 60)));
  // lastRatio() gives the float itself, not the rounded number that the box shows.
  EXPECT_EQ(dialog.lastRatio(), std::optional<float>(float(double(0.5f) / 60)));
  calc("60", "10", 0, 1);
  EXPECT_EQ(result(), " .6");
  // One m3 per pulse is 1000 litres, so the expected ratio is 1000 / 60.
  calc("60", "1", 1, 0);
  EXPECT_EQ(result(), numTextSingle(float(1000.0 / 60)));
  calc("-60", "30");
  EXPECT_EQ(result(), "-.5");
  // The spaces around the number are accepted too: the text reads as 100 seconds, and 5 / 100
  // gives .05.
  calc(" 1e2 ", "5");  // whole-number text in exponent form
  EXPECT_EQ(result(), " .05");
  EXPECT_TRUE(seam.messages.empty());
}

// The steps share one dialog and build on each other. The first result, .1666667, has to stay in
// the box through each failed check, which shows that a red box stops the click before the result
// is touched.
TEST_F(AyudaTest, ABoxThatFailsItsCheckTurnsRedAndStopsWithoutAMessage) {
  auto* timeBase = child<QLineEdit>(dialog, "TextTimeBase");
  auto* pulses = child<QLineEdit>(dialog, "TextPulsos");
  calc("60", "10");
  ASSERT_EQ(result(), " .1666667");

  calc("60.5", "abc");  // the time base fails first: the pulse box is not tested
  EXPECT_TRUE(test::isRed(timeBase));
  EXPECT_FALSE(test::isRed(pulses));
  EXPECT_EQ(result(), " .1666667");

  // A comma is not taken as a decimal point, so the pulse box fails. The time base is valid again
  // and loses its red in the same click.
  calc("60", "1,5");
  EXPECT_FALSE(test::isRed(timeBase));
  EXPECT_TRUE(test::isRed(pulses));
  EXPECT_EQ(result(), " .1666667");

  // An empty box fails its check as well; it is not read as 0, which would have raised the message
  // for a zero time base.
  calc("", "");
  EXPECT_TRUE(test::isRed(timeBase));
  EXPECT_TRUE(seam.messages.empty());

  calc("60", "10", 2, 1);  // valid again: both boxes lose their red
  EXPECT_FALSE(test::isRed(timeBase));
  EXPECT_FALSE(test::isRed(pulses));
  EXPECT_EQ(result(), " .6");
}

TEST_F(AyudaTest, AComputationThatCannotGiveARatioSaysSoAndEmptiesTheResult) {
  struct Case {
    const char* timeBase;
    const char* pulses;
    const char* message;
  } const cases[] = {
      {"0", "10", "La base de tiempos no puede ser 0"},
      {"40000", "10", "La base de tiempos debe estar entre -32768 y 32767"},
      {"60", "0", "La equivalencia resultante es 0: revise la cantidad por pulso"},
      {"60", "1e39", "La cantidad por pulso esta fuera del rango admitido"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timeBase);
    // A good result comes first, so that the empty box and the missing lastRatio() below show that
    // the fault cleared them, not that they had never been filled.
    calc("60", "10");
    ASSERT_FALSE(result().isEmpty());
    // Drops the message left by the row before, so that the count below belongs to one click.
    seam.messages.clear();
    calc(QString::fromLatin1(c.timeBase), QString::fromLatin1(c.pulses));
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, QString::fromLatin1(c.message));
    EXPECT_EQ(seam.messages[0].title, kModel);
    EXPECT_EQ(seam.messages[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(result(), "");
    EXPECT_FALSE(dialog.lastRatio());
  }
  seam.messages.clear();
  // Kept out of the table because it needs the hourly entry: 3e38 is a valid quantity, and only
  // the factor of 3600 takes the ratio past a float.
  calc("1", "3e38", 0, 3);
  ASSERT_EQ(seam.messages.size(), 1u);
  EXPECT_EQ(seam.messages[0].text, "La equivalencia resultante esta fuera del rango admitido");
}

// Handlers run in the order they were added, one for each opening. The first leaves boxes and
// lists changed and the second expects them empty and on their first entries, so values must not
// be carried from one opening to the next.
TEST(AyudaOpenTest, EachOpeningIsModalThroughTheSeamAndStartsAfresh) {
  test::ScriptedDialogs seam;
  seam.modalHandlers.push_back([](QDialog& d) {
    child<QLineEdit>(d, "TextTimeBase")->setText("60");
    child<QLineEdit>(d, "TextPulsos")->setText("10");
    child<QComboBox>(d, "ComboPulso")->setCurrentIndex(1);
    child<QComboBox>(d, "ComboEq")->setCurrentIndex(1);
    child<QPushButton>(d, "CalcButton")->click();
    EXPECT_EQ(child<QLineEdit>(d, "TextEqUn")->text(), " 600");
    child<QPushButton>(d, "CancelButton")->click();
    // The handler's return value stands for the outcome of the modal run; after "Salir" it is
    // Rejected, which open() hands back.
    return d.result();
  });
  seam.modalHandlers.push_back([](QDialog& d) {
    EXPECT_EQ(child<QLineEdit>(d, "TextTimeBase")->text(), "");
    EXPECT_EQ(child<QLineEdit>(d, "TextPulsos")->text(), "");
    EXPECT_EQ(child<QLineEdit>(d, "TextEqUn")->text(), "");
    EXPECT_EQ(child<QComboBox>(d, "ComboPulso")->currentIndex(), 0);
    EXPECT_EQ(child<QComboBox>(d, "ComboEq")->currentIndex(), 0);
    return int(QDialog::Rejected);
  });
  EXPECT_EQ(Ayuda::open(kModel, QString()), QDialog::Rejected);
  EXPECT_EQ(Ayuda::open(kModel, QString()), QDialog::Rejected);
  EXPECT_EQ(seam.modalTitles, (std::vector<QString>{"Ayuda", "Ayuda"}));
}

}  // namespace
}  // namespace talvo
