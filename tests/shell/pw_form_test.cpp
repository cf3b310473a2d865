// The device password prompt.
#include "shell/pw_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include "support/scripted_dialogs.h"

namespace talvo::test {
namespace {

// Each character goes in as its own key press, so the text passes through the box's own key
// handling, limits included, as typing would. The key code is 0: the event's text alone carries
// the character.
void typeInto(QLineEdit* box, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(box, &press);
  }
}

class PWFormTest : public ::testing::Test {
 protected:
  // One attempt: the handler gets the prompt; returns the key text after it.
  QString attempt(std::function<void(PWForm&)> handler) {
    // A value that no test types, so an empty result shows that the prompt emptied the key rather
    // than leaving it as it was.
    QString password = "stale";
    // Queued before the call, because AskPassword returns only once the prompt is over and the
    // handler has to act while it is open.
    dialogs_.modalHandlers.push_back([handler](QDialog& d) {
      auto& form = dynamic_cast<PWForm&>(d);
      // The key passed in must not turn up in the box.
      EXPECT_TRUE(form.PWText->text().isEmpty());
      handler(form);
      return d.result();
    });
    AskPassword(password, profile_, nullptr);
    return password;
  }

  ScriptedDialogs dialogs_;
  EditionProfile profile_ = EditionProfile::ThisEdition();
};

TEST_F(PWFormTest, TextsMaskAndBeep) {
  attempt([](PWForm& f) {
    EXPECT_EQ(f.windowTitle(), "Clave de acceso");
    EXPECT_EQ(f.Label1->text(), "Introduzca la clave de acceso:");
    EXPECT_EQ(f.Aceptar->text(), "Aceptar");
    EXPECT_EQ(f.Cancelar->text(), "Cancelar");
    EXPECT_EQ(f.PWText->echoMode(), QLineEdit::Password);
    f.reject();
  });
  EXPECT_EQ(dialogs_.beeps, 1);
}

TEST_F(PWFormTest, NumericKeysAreTakenAsTyped) {
  // The text comes back exactly as typed: " 12 " keeps both blanks and "+1" its sign. No sample is
  // longer than four characters, the most the box takes.
  for (const char* key : {"1234", "7", "-12", "+1", "1.5", " 12 "}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(attempt([key](PWForm& f) {
                typeInto(f.PWText, key);
                f.Aceptar->click();
                EXPECT_EQ(f.result(), QDialog::Accepted);
              }),
              key);
  }
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(PWFormTest, TheUsersDecimalSeparatorCountsAsNumeric) {
  // The default locale belongs to the whole process, so it is put back at the end for the tests
  // that run after this one.
  const QLocale before;
  QLocale::setDefault(QLocale::c());
  EXPECT_FALSE(IsNumericKey("1,5"));
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  EXPECT_TRUE(IsNumericKey("1,5"));
  EXPECT_TRUE(IsNumericKey("1.5"));
  EXPECT_FALSE(IsNumericKey("1,,5"));
  QLocale::setDefault(before);
}

TEST_F(PWFormTest, FifthCharacterCannotBeTyped) {
  EXPECT_EQ(attempt([](PWForm& f) {
              typeInto(f.PWText, "123456");
              EXPECT_EQ(f.PWText->text(), "1234");
              f.Aceptar->click();
            }),
            "1234");
}

TEST_F(PWFormTest, NonNumericKeyIsRefusedAndThePromptStays) {
  // "12a" gets into the box, letter included: the check comes with the accept button, not with the
  // keys.
  for (const char* key : {"", "12a", "1,,2", "  "}) {
    SCOPED_TRACE(key);
    // Messages pile up over the attempts, and the count of one below is meant per key.
    dialogs_.messages.clear();
    const QString result = attempt([key](PWForm& f) {
      typeInto(f.PWText, key);
      f.Aceptar->click();
      EXPECT_NE(f.result(), QDialog::Accepted);
      EXPECT_EQ(f.PWText->text(), key);
      f.reject();  // the close box
    });
    EXPECT_EQ(result, "");  // emptied before the prompt, untouched by the close box
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].icon, MsgIcon::Warning);
    EXPECT_EQ(dialogs_.messages[0].title, "KTV640");
  }
}

// The form is built directly here, not through AskPassword, so the key still holds "9999" when the
// button is clicked. Cancel empties it, whereas the close box in the next test does not touch it.
TEST_F(PWFormTest, CancelEmptiesTheKey) {
  QString password = "9999";
  PWForm form(password, profile_);
  typeInto(form.PWText, "12");
  form.Cancelar->click();
  EXPECT_EQ(password, "");
  EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(PWFormTest, CloseBoxLeavesTheKeyAlone) {
  QString password = "9999";
  PWForm form(password, profile_);
  typeInto(form.PWText, "12");
  form.close();
  EXPECT_EQ(password, "9999");
}

}  // namespace
}  // namespace talvo::test
