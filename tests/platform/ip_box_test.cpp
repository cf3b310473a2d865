#include "platform/ip_box.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "support/key_typing.h"
#include "support/qt_print.h"

namespace talvo {
namespace {

using test::type;

QStringList fields(const IpBox& box) {
  return {box.field(0), box.field(1), box.field(2), box.field(3)};
}

// Whatever the box was given comes back unchanged until a field is changed,
// editable or read-only, so "0" never turns into "0.0.0.0".
TEST(IpBox, GivenTextComesBackUnchanged) {
  const char* texts[] = {"0",     "",          "0.0.0.0",   "192.168.1.10", "000.000.000.000",
                         "abc",   "1.2.3",     "300.1.1.1", " 10.0.0.1 ",   "1.2.3.4.5",
                         "1..2.", "12345.1.1.1"};
  for (bool readOnly : {false, true}) {
    for (bool padded : {false, true}) {
      IpBox box;
      box.setReadOnly(readOnly);
      box.setPadded(padded);
      for (const char* t : texts) {
        box.setText(QString::fromLatin1(t));
        EXPECT_EQ(box.text(), QString::fromLatin1(t)) << t << readOnly << padded;
        EXPECT_FALSE(box.isEdited()) << t;
      }
    }
  }
}

TEST(IpBox, ShowsTheDottedPartsThatAreFieldValues) {
  struct Case {
    const char* given;
    QStringList shown;
  } cases[] = {
      {"0", {"0", "", "", ""}},
      {"192.168.1.10", {"192", "168", "1", "10"}},
      {"000.000.000.000", {"000", "000", "000", "000"}},
      {"300.1.x.4", {"", "1", "", "4"}},
      {"1.2.3.4.5", {"1", "2", "3", "4"}},
      {"", {"", "", "", ""}},
  };
  IpBox box;
  for (const Case& c : cases) {
    box.setText(QString::fromLatin1(c.given));
    EXPECT_EQ(fields(box), c.shown) << c.given;
  }
}

// Once the user changes a field the box gives the four fields joined, plain
// or padded; an empty field counts as 0. A new setText starts over.
TEST(IpBox, EditedFieldsAreJoined) {
  IpBox box;
  box.setText(QStringLiteral("0"));
  type(box.fieldEdit(1), QStringLiteral("5"));
  EXPECT_TRUE(box.isEdited());
  EXPECT_EQ(box.text(), "0.5.0.0");
  box.setPadded(true);
  EXPECT_EQ(box.text(), "000.005.000.000");

  box.setPadded(false);
  box.setText(QStringLiteral("192.168.001.010"));
  type(box.fieldEdit(3), QStringLiteral("\b\b\b7"));
  EXPECT_EQ(box.text(), "192.168.1.7");

  box.setText(QStringLiteral("10.0.0.1"));
  EXPECT_FALSE(box.isEdited());
  EXPECT_EQ(box.text(), "10.0.0.1");
}

TEST(IpBox, EditSignalOnlyForTyping) {
  IpBox box;
  int edits = 0;
  QObject::connect(&box, &IpBox::edited, [&] { ++edits; });
  box.setText(QStringLiteral("1.2.3.4"));
  box.setField(0, QStringLiteral("9"));
  EXPECT_EQ(edits, 0);
  type(box.fieldEdit(2), QStringLiteral("\b"));
  EXPECT_EQ(edits, 1);
}

// Typing keeps each field a number 0..255; "." is no character of a field.
TEST(IpBox, TypingIsLimitedToAByte) {
  struct Case {
    const char* keys;
    const char* field;
  } cases[] = {
      {"255", "255"}, {"256", "25"}, {"2a5", "25"}, {"1234", "123"},
      {"-1", "1"},    {"1.", "1"},   {"999", "99"}, {"007", "007"},
  };
  for (const Case& c : cases) {
    IpBox box;
    box.setText(QString());
    type(box.fieldEdit(0), QString::fromLatin1(c.keys));
    EXPECT_EQ(box.field(0), c.field) << c.keys;
  }
}

// Text set from code is shown whole, neither cut nor checked; the user can
// still erase it, but not type into it.
TEST(IpBox, FieldsSetFromCodeAreNotCut) {
  IpBox box;
  box.setPadded(true);
  box.setText(QStringLiteral("000.000.000.000"));
  box.setField(0, QStringLiteral("1234"));
  box.setField(1, QStringLiteral("40"));
  box.setField(2, QString());
  box.setField(3, QStringLiteral("x1"));
  box.setField(4, QStringLiteral("ignored"));
  EXPECT_TRUE(box.isEdited());
  EXPECT_EQ(fields(box), QStringList({"1234", "40", "", "x1"}));
  EXPECT_EQ(box.text(), "1234.040.000.x1");

  type(box.fieldEdit(3), QStringLiteral("5"));
  EXPECT_EQ(box.field(3), "x1");
  type(box.fieldEdit(3), QStringLiteral("\b"));
  EXPECT_EQ(box.field(3), "x");
  type(box.fieldEdit(3), QStringLiteral("\b7"));
  EXPECT_EQ(box.text(), "1234.040.000.007");
}

TEST(IpBox, ReadOnlyTakesNoTypingButFieldsFromCode) {
  IpBox box;
  box.setReadOnly(true);
  EXPECT_TRUE(box.isReadOnly());
  box.setText(QStringLiteral("0"));
  for (int i = 0; i < 4; ++i) type(box.fieldEdit(i), QStringLiteral("\b12"));
  EXPECT_FALSE(box.isEdited());
  EXPECT_EQ(box.text(), "0");

  box.setField(0, QStringLiteral("40"));
  EXPECT_EQ(box.text(), "40.0.0.0");

  box.setReadOnly(false);
  type(box.fieldEdit(1), QStringLiteral("12"));
  EXPECT_EQ(box.text(), "40.12.0.0");
}

}  // namespace
}  // namespace talvo
