#pragma once
// The one seam through which every message box, file dialog, modal dialog and
// the busy mouse pointer pass. The application installs QtDialogs; tests
// install a scripted seam that records what was asked and answers as told,
// so that no test ever blocks on a modal window.
#include <QString>

class QDialog;

namespace talvo {

enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
// The answer of a message box, a fixed number for each answer.
enum class MsgResult { Ok = 1, Cancel = 2, Retry = 4, Yes = 6, No = 7 };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual MsgResult message(const QString& text, const QString& title, MsgIcon icon,
                            MsgButtons buttons) = 0;
  // File dialogs. `filter` is "desc|pattern|desc|pattern..." (patterns may be
  // "*.zkr" or "*.*"); the result is the chosen path, "" when cancelled.
  virtual QString openFile(const QString& title, const QString& filter, const QString& dir) = 0;
  virtual QString saveFile(const QString& title, const QString& filter, const QString& dir) = 0;
  // Shows a modal dialog and returns its result code (QDialog::Accepted or
  // Rejected, or what the dialog set with done()).
  virtual int exec(QDialog& dialog) = 0;
  // Shows a dialog modal to the user without waiting for it: the call
  // returns at once and the dialog's finished() tells its end. Nothing waits
  // inside, so a dialog opened during a wait on the unit still sees the
  // exchanges queued behind that wait run. A seam that shows nothing may
  // answer it as exec().
  virtual void showModal(QDialog& dialog) { exec(dialog); }
  // The busy mouse pointer: one on/off state, setting it twice is once.
  virtual void setBusy(bool on) = 0;
  virtual bool busy() const = 0;
  virtual void beep() {}
};

// The installed seam (a QtDialogs unless another was installed).
Dialogs& dialogs();
// Installs a seam (not owned); nullptr puts the Qt one back.
void setDialogs(Dialogs* seam);

// Convenience: a message box with OK only.
inline void messageOk(const QString& text, const QString& title, MsgIcon icon = MsgIcon::None) {
  dialogs().message(text, title, icon, MsgButtons::Ok);
}

// Converts "desc|pattern|..." into Qt's "desc (pattern);;..." form. "*.*"
// means every file, which is "*" on Linux; the description keeps its text.
QString qtFilter(const QString& filter);

// The seam on real Qt widgets.
class QtDialogs : public Dialogs {
 public:
  MsgResult message(const QString& text, const QString& title, MsgIcon icon,
                    MsgButtons buttons) override;
  QString openFile(const QString& title, const QString& filter, const QString& dir) override;
  QString saveFile(const QString& title, const QString& filter, const QString& dir) override;
  int exec(QDialog& dialog) override;
  void showModal(QDialog& dialog) override;
  void setBusy(bool on) override;
  bool busy() const override { return busy_; }
  void beep() override;

 private:
  bool busy_ = false;
};

}  // namespace talvo
