#pragma once
// The device password prompt of the modem link: the user types the unit's
// access key, masked, at most four characters. The key is user data: it is
// never logged, filed or stored beyond the text the caller passes in.
#include <QDialog>
#include <QString>

#include "shell/edition_profile.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace talvo {

class PWForm : public QDialog {
  Q_OBJECT

 public:
  // `password` is the link's key text: Aceptar with a numeric text sets it to
  // that text as typed, Cancelar empties it, the close box leaves it alone.
  PWForm(QString& password, const EditionProfile& profile, QWidget* parent = nullptr);

  void LoadText();

  QLabel* Label1;
  QLineEdit* PWText;
  QPushButton* Aceptar;
  QPushButton* Cancelar;

 private:
  void AceptarClick();
  void CancelarClick();

  QString& password_;
  const EditionProfile& profile_;
};

// Numeric as the prompt takes it: digits, blanks around them, a sign, a
// decimal separator ("." or the user's own); the empty text is not numeric.
bool IsNumericKey(const QString& text);

// One attempt of the link set-up: empties `password`, shows the prompt
// modally; afterwards `password` holds the key to send, "" for none.
void AskPassword(QString& password, const EditionProfile& profile, QWidget* parent);

}  // namespace talvo
