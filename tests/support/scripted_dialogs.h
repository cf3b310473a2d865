#pragma once
// The dialog seam under test: records every message box, file dialog and
// modal dialog asked for and answers as the test scripted. Anything asked for
// without a scripted answer fails the test at once instead of blocking.
#include <QDialog>
#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/dialogs.h"

namespace talvo::test {

class ScriptedDialogs : public Dialogs {
 public:
  struct Message {
    QString text;
    QString title;
    MsgIcon icon;
    MsgButtons buttons;
  };
  struct FileAsk {
    bool save;
    QString title;
    QString filter;
  };

  // Installs itself as the seam; the destructor puts the strict seam back.
  ScriptedDialogs();
  ~ScriptedDialogs() override;

  // Scripted answers, used in order.
  std::deque<MsgResult> messageAnswers;
  std::deque<QString> fileAnswers;
  // Each modal dialog is handed to the next handler, which may fill it, click
  // its buttons, and returns its result code.
  std::deque<std::function<int(QDialog&)>> modalHandlers;
  // When set, message boxes without a scripted answer get this one instead
  // of failing the test.
  std::optional<MsgResult> defaultMessageAnswer;
  // When set, runs for every message box as it is shown, before it is
  // answered (what a user does while the box is open).
  std::function<void(const QString& text)> onMessage;

  // What was asked.
  std::vector<Message> messages;
  std::vector<FileAsk> files;
  std::vector<QString> modalTitles;
  int busyOnCount = 0;
  int beeps = 0;

  MsgResult message(const QString& text, const QString& title, MsgIcon icon,
                    MsgButtons buttons) override;
  QString openFile(const QString& title, const QString& filter, const QString& dir) override;
  QString saveFile(const QString& title, const QString& filter, const QString& dir) override;
  int exec(QDialog& dialog) override;
  // Hands the dialog to the next modal handler, as exec() does, and ends it
  // with the handler's result unless the handler ended it.
  void showModal(QDialog& dialog) override;
  void setBusy(bool on) override;
  bool busy() const override { return busy_; }
  void beep() override { ++beeps; }

 private:
  bool busy_ = false;
};

// The seam installed between tests: every call fails the running test.
class StrictDialogs : public Dialogs {
 public:
  MsgResult message(const QString& text, const QString& title, MsgIcon icon,
                    MsgButtons buttons) override;
  QString openFile(const QString& title, const QString& filter, const QString& dir) override;
  QString saveFile(const QString& title, const QString& filter, const QString& dir) override;
  int exec(QDialog& dialog) override;
  void showModal(QDialog& dialog) override;
  void setBusy(bool on) override { busy_ = on; }
  bool busy() const override { return busy_; }

 private:
  bool busy_ = false;
};

StrictDialogs& strictDialogs();

}  // namespace talvo::test
