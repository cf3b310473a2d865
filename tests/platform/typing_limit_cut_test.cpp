// The typing limit: typing stops at the limit, text set from code is kept
// whole and can be shortened but not lengthened.
#include "platform/typing_limit.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "pages/digital/typing.h"

namespace talvo::test {
namespace {

void press(QLineEdit& box, Qt::Key key, const QString& text = QString()) {
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(&box, &event);
}

void type(QLineEdit& box, const QString& keys) { typeText(&box, keys); }

TEST(TypingLimit, TypingStopsAtTheLimit) {
  QLineEdit box;
  new TypingLimit(&box, 3);
  type(box, QStringLiteral("12345"));
  EXPECT_EQ(box.text(), "123");
  press(box, Qt::Key_Home);
  type(box, QStringLiteral("9"));
  EXPECT_EQ(box.text(), "123");
  press(box, Qt::Key_Backspace);
  press(box, Qt::Key_End);
  press(box, Qt::Key_Backspace);
  type(box, QStringLiteral("ab"));
  EXPECT_EQ(box.text(), "12a");
}

TEST(TypingLimit, TextSetFromCodeIsKeptAndCanOnlyShrink) {
  QLineEdit box;
  new TypingLimit(&box, 3);
  box.setText(QStringLiteral("abcdef"));
  EXPECT_EQ(box.text(), "abcdef");
  press(box, Qt::Key_End);
  type(box, QStringLiteral("x"));
  EXPECT_EQ(box.text(), "abcdef");
  press(box, Qt::Key_Backspace);
  EXPECT_EQ(box.text(), "abcde");
  type(box, QStringLiteral("xy"));
  EXPECT_EQ(box.text(), "abcde");
  box.setText(QStringLiteral("0123456789"));  // from code again: whole
  EXPECT_EQ(box.text(), "0123456789");
}

TEST(TypingLimit, APasteKeepsOnlyWhatFits) {
  QLineEdit box;
  new TypingLimit(&box, 5);
  type(box, QStringLiteral("12"));
  box.insert(QStringLiteral("abcdef"));  // as a paste does
  EXPECT_EQ(box.text().size(), 5);
  EXPECT_TRUE(box.text().startsWith(QStringLiteral("12abc")));
}

}  // namespace
}  // namespace talvo::test
