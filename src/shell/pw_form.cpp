/*
 * Asks for the device password in a modal dialog and hands it back through the caller's string.
 * AskPassword empties that string, and PWForm fills it when Aceptar finds a text that IsNumericKey
 * accepts. The dialog holds the string and the profile by reference, so both must outlive it.
 */
#include "shell/pw_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "platform/dialogs.h"
#include "platform/values.h"
#include "shell/lang.h"
#include "shell/window_icon.h"

namespace talvo {

PWForm::PWForm(QString& password, const EditionProfile& profile, QWidget* parent)
    : QDialog(parent, kFixedDialogFlags),
      Label1(new QLabel(this)),
      PWText(new QLineEdit(this)),
      Aceptar(new QPushButton(this)),
      Cancelar(new QPushButton(this)),
      password_(password),
      profile_(profile) {
  setFixedSize(300, 90);
  Label1->setGeometry(8, 12, 190, 20);
  Label1->setTextFormat(Qt::PlainText);
  PWText->setGeometry(204, 10, 88, 24);
  PWText->setEchoMode(QLineEdit::Password);
  // At most four characters can be typed or pasted.
  PWText->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".{0,4}")), PWText));
  Aceptar->setGeometry(40, 52, 100, 28);
  Cancelar->setGeometry(160, 52, 100, 28);
  Aceptar->setDefault(true);
  connect(Aceptar, &QPushButton::clicked, this, &PWForm::AceptarClick);
  connect(Cancelar, &QPushButton::clicked, this, &PWForm::CancelarClick);
  LoadText();
  dialogs().beep();
}

void PWForm::LoadText() {
  setWindowTitle(T("Clave de acceso"));
  Label1->setText(T("Introduzca la clave de acceso:"));
  Aceptar->setText(T("Aceptar"));
  Cancelar->setText(T("Cancelar"));
}

void PWForm::AceptarClick() {
  const QString key = PWText->text();
  // A refused text leaves the dialog open for another try and password_ as it was.
  if (!IsNumericKey(key)) {
    dialogs().message(T("La clave de acceso debe ser numerica"), profile_.ModelName,
                      MsgIcon::Warning, MsgButtons::Ok);
    return;
  }
  password_ = key;
  accept();
}

void PWForm::CancelarClick() {
  password_.clear();
  reject();
}

bool IsNumericKey(const QString& text) {
  if (IsFloatText(text)) return true;
  // Where the user's separator is a comma, "1,5" is tried again as "1.5". With a dot the first
  // test has already decided.
  const QString separator = QLocale().decimalPoint();
  if (separator == QStringLiteral(".")) return false;
  QString dotted = text;
  dotted.replace(separator, QStringLiteral("."));
  return IsFloatText(dotted);
}

void AskPassword(QString& password, const EditionProfile& profile, QWidget* parent) {
  // The close box does not write to the string, so without this a key from an earlier attempt
  // would still be there afterwards.
  password.clear();
  PWForm prompt(password, profile, parent);
  dialogs().exec(prompt);
}

}  // namespace talvo
