/*
 * Passes message boxes, file dialogs, modal dialogs and the wait cursor to the installed seam,
 * with one QtDialogs as the fallback. The Qt seam translates the program's own enums and filter
 * strings into Qt's, and keeps busy_ in step with the application's override cursor, which
 * message() lifts while its box is open.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace talvo {
namespace {
Dialogs* g_seam = nullptr;
QtDialogs& qtSeam() {
  static QtDialogs seam;
  return seam;
}
}  // namespace

Dialogs& dialogs() { return g_seam ? *g_seam : qtSeam(); }
// Only the pointer is kept, so a seam must stay alive until another one or nullptr replaces it.
void setDialogs(Dialogs* seam) { g_seam = seam; }

QString qtFilter(const QString& filter) {
  const QStringList parts = filter.split(u'|');
  QStringList out;
  // Parts are taken in pairs, and a last part without a partner is dropped.
  // "Text|*.txt;*.log|All|*.*" gives "Text (*.txt *.log);;All (*)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString pattern = parts[i + 1];
    pattern.replace(QStringLiteral("*.*"), QStringLiteral("*"));
    pattern.replace(u';', u' ');
    out << QStringLiteral("%1 (%2)").arg(parts[i], pattern);
  }
  return out.join(QStringLiteral(";;"));
}

MsgResult QtDialogs::message(const QString& text, const QString& title, MsgIcon icon,
                             MsgButtons buttons) {
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(title);
  box.setText(text);
  // By default Qt guesses the format, and a text that looks like markup would be rendered as such.
  box.setTextFormat(Qt::PlainText);
  switch (icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
  }
  switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
    case MsgButtons::RetryCancel:
      box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
      break;
  }
  // The pointer is shown normally while the user answers.
  const bool wasBusy = busy_;
  if (wasBusy) setBusy(false);
  const int r = box.exec();
  // busy_ was cleared above, so the saved flag decides whether the wait cursor comes back.
  if (wasBusy) setBusy(true);
  switch (r) {
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Retry: return MsgResult::Retry;
    case QMessageBox::Cancel: return MsgResult::Cancel;
    case QMessageBox::Ok: return MsgResult::Ok;
    // A result that is none of these buttons becomes the answer that declines, or Ok where that is
    // the only button.
    default:
      return buttons == MsgButtons::Ok ? MsgResult::Ok
             : buttons == MsgButtons::YesNo ? MsgResult::No
                                            : MsgResult::Cancel;
  }
}

QString QtDialogs::openFile(const QString& title, const QString& filter, const QString& dir) {
  return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, dir, qtFilter(filter));
}

QString QtDialogs::saveFile(const QString& title, const QString& filter, const QString& dir) {
  return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, dir, qtFilter(filter));
}

int QtDialogs::exec(QDialog& dialog) { return dialog.exec(); }

void QtDialogs::showModal(QDialog& dialog) {
  // This has to come before show(), because Qt does not apply a new modality to a window already
  // visible.
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.show();
}

void QtDialogs::setBusy(bool on) {
  // Qt stacks override cursors: a second push would need a second restore, so repeated calls stop
  // here.
  if (on == busy_) return;
  busy_ = on;
  if (on) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  else QApplication::restoreOverrideCursor();
}

void QtDialogs::beep() { QApplication::beep(); }

}  // namespace talvo
