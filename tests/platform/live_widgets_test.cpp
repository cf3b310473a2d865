// The digit display, the indicator lamp and the shortening label: what they
// were given comes back, directly and through the accessibility interface,
// and they draw it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <cstring>

#include "platform/digit_box.h"
#include "platform/elided_label.h"
#include "platform/indicator_lamp.h"
#include "support/qt_print.h"

namespace talvo {
namespace {

QAccessibleInterface* accessibleOf(QWidget* w) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
  EXPECT_NE(a, nullptr);
  return a;
}

QImage drawn(QWidget& w) {
  QImage image(w.size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  w.render(&image);
  return image;
}

TEST(DigitBox, GivesBackItsTextDirectlyAndToAssistiveTechnology) {
  QWidget page;
  auto* box = new DigitBox(&page, 7);
  EXPECT_EQ(box->text(), "0");
  EXPECT_EQ(box->places(), 7);
  QAccessibleInterface* a = accessibleOf(box);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->role(), QAccessible::StaticText);
  EXPECT_EQ(a->text(QAccessible::Value), "0");
  // Texts that do not fit, that hold no digits, or none at all come back as
  // they were given.
  for (const char* t : {" 12.5", "-.25", " 1.234568E+07", "-2147483648", "TV-000123", "", " ",
                        "a,b;c", "...."}) {
    box->setText(QString::fromLatin1(t));
    EXPECT_EQ(box->text(), t);
    EXPECT_EQ(a->text(QAccessible::Value), t);
    ASSERT_NE(a->textInterface(), nullptr);
    EXPECT_EQ(a->textInterface()->text(0, -1), t);
    EXPECT_EQ(a->textInterface()->characterCount(), int(strlen(t)));
    EXPECT_EQ(a->text(QAccessible::Name), "") << "unnamed: no caption, no name";
  }
  // Read only: no editable text, the text interface gives parts as asked.
  EXPECT_EQ(a->editableTextInterface(), nullptr);
  box->setText(QStringLiteral(" 11"));
  EXPECT_EQ(a->textInterface()->text(1, 3), "11");
  // Named by its row's label, or by its own accessible name: the value stays
  // the text.
  box->setText(QStringLiteral(" 42"));
  auto* label = new QLabel(QStringLiteral("TOTAL 0:"), &page);
  label->setBuddy(box);
  EXPECT_EQ(a->text(QAccessible::Name), "TOTAL 0:");
  EXPECT_EQ(a->textInterface()->text(0, -1), " 42");
  box->setAccessibleName(QStringLiteral("Counter 0"));
  EXPECT_EQ(a->text(QAccessible::Name), "Counter 0");
  EXPECT_EQ(a->text(QAccessible::Value), " 42");
}

TEST(DigitBox, SegmentsOfDigitsSignsAndLetters) {
  const struct {
    char c;
    int segments;
  } cases[] = {{'0', 0x3F}, {'1', 0x06}, {'2', 0x5B}, {'3', 0x4F}, {'4', 0x66}, {'5', 0x6D},
               {'6', 0x7D}, {'7', 0x07}, {'8', 0x7F}, {'9', 0x6F}, {'-', 0x40}, {' ', 0},
               {'E', 0x79}, {'+', 0},    {'?', 0}};
  for (const auto& c : cases) EXPECT_EQ(DigitBox::segmentsOf(QChar(c.c)), c.segments) << c.c;
}

// The drawing follows the text: "8" lights more than " ", a longer text than
// the places still draws (in narrower positions), and the size hints follow
// the places.
TEST(DigitBox, DrawsTheTextOverItsPlaces) {
  DigitBox box(nullptr, 6);
  box.resize(box.sizeHint());
  EXPECT_GT(box.sizeHint().width(), DigitBox(nullptr, 5).sizeHint().width());
  EXPECT_LE(box.minimumSizeHint().width(), box.sizeHint().width());
  auto litPixels = [&](const QString& text) {
    box.setText(text);
    const QImage image = drawn(box);
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) lit += qGreen(image.pixel(x, y)) > 180;
    return lit;
  };
  const int blank = litPixels(QStringLiteral(" "));
  const int one = litPixels(QStringLiteral(" 1"));
  const int eight = litPixels(QStringLiteral("8"));
  const int eights = litPixels(QStringLiteral("88888888888888"));
  EXPECT_EQ(blank, 0);
  EXPECT_GT(one, 0);
  EXPECT_GT(eight, one);
  EXPECT_GT(eights, eight) << "a text beyond the places is drawn whole";
  // A point lights beside the digit before it, "," as ".".
  EXPECT_GT(litPixels(QStringLiteral("8.")), eight);
  EXPECT_EQ(litPixels(QStringLiteral("8.")), litPixels(QStringLiteral("8,")));
  // Too small to draw anything: no harm.
  box.resize(2, 2);
  drawn(box);
}

TEST(IndicatorLamp, GivesBackItsStateDirectlyAndToAssistiveTechnology) {
  QWidget page;
  auto* lamp = new IndicatorLamp(&page);
  auto* caption = new QLabel(QStringLiteral("I3"), &page);
  caption->setBuddy(lamp);
  QAccessibleInterface* a = accessibleOf(lamp);
  ASSERT_NE(a, nullptr);
  // A read-only check box: a role the accessibility bus knows.
  EXPECT_EQ(a->role(), QAccessible::CheckBox);
  EXPECT_TRUE(a->state().readOnly);
  EXPECT_TRUE(a->state().checkable);
  EXPECT_EQ(a->text(QAccessible::Name), "I3");
  ASSERT_NE(a->textInterface(), nullptr);
  QAccessibleValueInterface* value = a->valueInterface();
  ASSERT_NE(value, nullptr);

  EXPECT_EQ(lamp->state(), IndicatorLamp::kOff);
  EXPECT_FALSE(a->state().checked);
  EXPECT_EQ(a->text(QAccessible::Value), "off");
  lamp->setState(3);
  EXPECT_EQ(lamp->state(), 3);
  EXPECT_TRUE(lamp->isLit());
  EXPECT_TRUE(a->state().checked);
  EXPECT_EQ(value->currentValue().toInt(), 3);
  lamp->setStateTexts(QStringLiteral("Encendido"), QStringLiteral("Apagado"));
  EXPECT_EQ(a->text(QAccessible::Value), "Encendido");
  EXPECT_EQ(a->textInterface()->text(0, -1), "Encendido");
  lamp->setState(1);
  EXPECT_EQ(value->currentValue().toInt(), 1);
  EXPECT_EQ(a->text(QAccessible::Value), "Apagado");
  EXPECT_EQ(a->textInterface()->text(0, -1), "Apagado");
  // Any other state comes back as given and shows dark.
  lamp->setState(0);
  EXPECT_EQ(lamp->state(), 0);
  EXPECT_FALSE(lamp->isLit());
  EXPECT_EQ(value->currentValue().toInt(), 0);
  // The value cannot be set from outside.
  value->setCurrentValue(3);
  EXPECT_EQ(lamp->state(), 0);
}

TEST(IndicatorLamp, LitAndDarkLookDifferent) {
  IndicatorLamp lamp;
  lamp.resize(lamp.sizeHint());
  lamp.setLit(true);
  const QImage lit = drawn(lamp);
  lamp.setLit(false);
  const QImage dark = drawn(lamp);
  const QPoint centre(lamp.width() / 2, lamp.height() / 2);
  EXPECT_GT(qGreen(lit.pixel(centre)), qGreen(dark.pixel(centre)) + 60);
}

// A name longer than its room: drawn shortened, given back whole, and never
// asking for more than a few characters' width.
TEST(ElidedLabel, ShortensOnlyWhatDoesNotFit) {
  ElidedLabel label;
  label.setText(QStringLiteral("Caudal"));
  label.resize(label.sizeHint());
  EXPECT_FALSE(label.isElided());
  const QString long_(40, u'W');
  label.setText(long_);
  EXPECT_TRUE(label.isElided());
  EXPECT_EQ(label.text(), long_);
  EXPECT_LT(label.minimumSizeHint().width(), label.sizeHint().width() / 4);
  EXPECT_EQ(label.textFormat(), Qt::PlainText);
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&label);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->text(QAccessible::Name), long_);
  drawn(label);
  // A short text keeps its own minimum.
  label.setText(QStringLiteral("V"));
  EXPECT_EQ(label.minimumSizeHint(), label.QLabel::minimumSizeHint());
}

}  // namespace
}  // namespace talvo
