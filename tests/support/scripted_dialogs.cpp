/*
 * Answers dialog requests in tests from queues, without opening a window. A request is recorded
 * first, then takes the front entry of its queue; with nothing queued, it adds a test failure and
 * returns a cancel-like value, so the code under test runs on. The strict seam has no queues and
 * fails straight away.
 */
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <QPointer>

namespace talvo::test {

// Built on first use and kept until the program exits, so the pointer given to setDialogs()
// outlives each test.
StrictDialogs& strictDialogs() {
  static StrictDialogs seam;
  return seam;
}

ScriptedDialogs::ScriptedDialogs() { setDialogs(this); }
ScriptedDialogs::~ScriptedDialogs() { setDialogs(&strictDialogs()); }

MsgResult ScriptedDialogs::message(const QString& text, const QString& title, MsgIcon icon,
                                   MsgButtons buttons) {
  messages.push_back({text, title, icon, buttons});
  // Runs after recording and before the queue is read, so the hook can still push the answer for
  // this very box.
  if (onMessage) onMessage(text);
  if (!messageAnswers.empty()) {
    const MsgResult r = messageAnswers.front();
    messageAnswers.pop_front();
    return r;
  }
  // Comes before the Ok shortcut, so a default of Cancel also answers a box with only an Ok
  // button.
  if (defaultMessageAnswer) return *defaultMessageAnswer;
  if (buttons == MsgButtons::Ok) return MsgResult::Ok;  // nothing to decide
  ADD_FAILURE() << "unscripted message box: " << text.toStdString();
  return MsgResult::Cancel;
}

QString ScriptedDialogs::openFile(const QString& title, const QString& filter, const QString&) {
  files.push_back({false, title, filter});
  if (fileAnswers.empty()) {
    ADD_FAILURE() << "unscripted open-file dialog: " << title.toStdString();
    return QString();
  }
  const QString r = fileAnswers.front();
  fileAnswers.pop_front();
  return r;
}

QString ScriptedDialogs::saveFile(const QString& title, const QString& filter, const QString&) {
  files.push_back({true, title, filter});
  if (fileAnswers.empty()) {
    ADD_FAILURE() << "unscripted save-file dialog: " << title.toStdString();
    return QString();
  }
  const QString r = fileAnswers.front();
  fileAnswers.pop_front();
  return r;
}

int ScriptedDialogs::exec(QDialog& dialog) {
  modalTitles.push_back(dialog.windowTitle());
  if (modalHandlers.empty()) {
    ADD_FAILURE() << "unscripted modal dialog: " << dialog.windowTitle().toStdString();
    return QDialog::Rejected;
  }
  // Taken off the queue before it runs, so a handler that opens another modal dialog gets the next
  // handler, not itself.
  auto handler = std::move(modalHandlers.front());
  modalHandlers.pop_front();
  return handler(dialog);
}

void ScriptedDialogs::showModal(QDialog& dialog) {
  // The handler may delete the dialog; the guarded pointer then turns null and the dialog is left
  // alone.
  QPointer<QDialog> alive(&dialog);
  bool finished = false;
  const auto watch = QObject::connect(&dialog, &QDialog::finished, [&finished] { finished = true; });
  const int result = exec(dialog);
  if (!alive) return;
  // The lambda refers to a local variable, so it must not outlive this call.
  QObject::disconnect(watch);
  if (!finished) dialog.done(result);
}

void ScriptedDialogs::setBusy(bool on) {
  // Counts changes from off to on: on, on, off, on adds 2.
  if (on && !busy_) ++busyOnCount;
  busy_ = on;
}

MsgResult StrictDialogs::message(const QString& text, const QString&, MsgIcon, MsgButtons) {
  ADD_FAILURE() << "message box without a scripted seam: " << text.toStdString();
  return MsgResult::Cancel;
}
QString StrictDialogs::openFile(const QString& title, const QString&, const QString&) {
  ADD_FAILURE() << "open-file dialog without a scripted seam: " << title.toStdString();
  return QString();
}
QString StrictDialogs::saveFile(const QString& title, const QString&, const QString&) {
  ADD_FAILURE() << "save-file dialog without a scripted seam: " << title.toStdString();
  return QString();
}
int StrictDialogs::exec(QDialog& dialog) {
  ADD_FAILURE() << "modal dialog without a scripted seam: " << dialog.windowTitle().toStdString();
  return QDialog::Rejected;
}

void StrictDialogs::showModal(QDialog& dialog) { exec(dialog); }

}  // namespace talvo::test
