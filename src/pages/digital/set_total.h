#pragma once
// The set-totaliser dialog: shows the unit's totaliser count of one pulse
// input, reads it afresh when the link is open, and sends a new count that
// the user types.
//
// The exchanges are queued on the link (TotaliserLink); while one of the
// dialog's exchanges waits or runs, the status line says so and "Actualizar"
// is disabled. A close ("Salir", Esc, the close box) takes effect at once in
// every state: an exchange of the dialog still queued is dropped, one that
// runs ends without touching the closed dialog.
#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "pages/digital/totaliser_link.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace talvo {

class SetTotal : public QDialog {
  Q_OBJECT

 public:
  // The dialog's load: captions through the translation table and, when the
  // link is open, a fresh read of the counts ("Actualizando..." until it has
  // ended, then "Preparado"); otherwise "Sin comunicacion". `modelName`
  // titles the message boxes (the edition's model name); `iconPath` is the
  // edition's icon file.
  SetTotal(TotaliserLink& link, const QString& modelName, const QString& iconPath = QString(),
           QWidget* parent = nullptr);

  // Shows a dialog for pulse input `index` modal to the user through the
  // dialog seam and returns it at once, without waiting for it (it deletes
  // itself when closed); `closed` runs when it has closed, for the flow-meter
  // page to show link.total(index). Null when the dialog has already closed.
  // The dialog open() shows, not yet shown.
  static SetTotal* create(TotaliserLink& link, int16_t index, const QString& modelName,
                          const QString& iconPath, QWidget* parent = nullptr);
  static SetTotal* open(TotaliserLink& link, int16_t index, const QString& modelName,
                        const QString& iconPath, QWidget* parent = nullptr,
                        std::function<void()> closed = {});

  // The pulse input shown and set; shows its count last read (" 1234").
  void SetIndex(int16_t index);
  int16_t channelIndex() const { return channelIndex_; }

  // The click of "Actualizar": checks the new count, sends it, reads the
  // counts again and shows the outcome.
  void Actualizar();

  // True while one of the dialog's exchanges is queued or running.
  bool waiting() const { return pending_ > 0; }

  void done(int result) override;

 private:
  void LoadText();
  void begin();
  void end();
  // Whether an exchange of this dialog is still wanted when its turn comes.
  TotaliserLink::Wanted wanted();
  void showCount();

  TotaliserLink& link_;
  QString modelName_;
  int16_t channelIndex_ = 0;
  int pending_ = 0;
  bool closed_ = false;
  QLabel* preValue_;
  QLabel* estado_;
  QLineEdit* textNew_;
  QPushButton* okButton_;
};

// The count that "Actualizar" sends for the text of the new-value box: its
// numeric reading rounded to a signed 32-bit integer, halves to even. Empty,
// with the message to show, when the text is not a whole number or the count
// does not fit the unit's 32-bit range.
struct TotalInput {
  std::optional<int32_t> count;
  QString message;  // translated; empty when count holds a value
};
TotalInput readTotalInput(const QString& text);

}  // namespace talvo
