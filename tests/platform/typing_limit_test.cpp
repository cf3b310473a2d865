#include "platform/typing_limit.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "support/key_typing.h"
#include "support/qt_print.h"

namespace talvo {
namespace {

using test::type;

TEST(LimitTyping, RefusesOnlyTheUsersGrowthBeyondTheLimit) {
  QLineEdit box;
  LimitTyping(&box, 4);
  type(&box, QStringLiteral("123456"));
  EXPECT_EQ(box.text(), "1234");
  type(&box, QStringLiteral("\b5"));
  EXPECT_EQ(box.text(), "1235");

  // Text from code is never cut; the user may shorten it but not lengthen it.
  box.setText(QStringLiteral("abcdefgh"));
  EXPECT_EQ(box.text(), "abcdefgh");
  type(&box, QStringLiteral("x"));
  EXPECT_EQ(box.text(), "abcdefgh");
  type(&box, QStringLiteral("\b\b"));
  EXPECT_EQ(box.text(), "abcdef");
  type(&box, QStringLiteral("y"));
  EXPECT_EQ(box.text(), "abcdef");

  // A refused key in the middle leaves the cursor where it was.
  box.setText(QStringLiteral("1234"));
  box.setCursorPosition(2);
  type(&box, QStringLiteral("9"));
  EXPECT_EQ(box.text(), "1234");
  EXPECT_EQ(box.cursorPosition(), 2);
  type(&box, QStringLiteral("\b9"));
  EXPECT_EQ(box.text(), "1934");
}

}  // namespace
}  // namespace talvo
