#pragma once
// The terminal page: a service window on the open link. It shows every
// character the unit sends, raw, as it arrives; sends a typed command
// ("#01" and the text) or a hand-typed frame; switches the unit's trace
// output on and off; clears the trace and saves it as a rich text file.
// While it is on show the scheduler skips its polling.
//
// The page shares the link through its guard: the reader takes its turn only
// while no other exchange holds the link (so it never takes the bytes of a
// reply someone waits for), and ends a pass as soon as an exchange is queued
// behind it; a send is queued while the link is busy.
#include <QString>

#include "link/terminal_trace.h"
#include "shell/page.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace talvo {

class TerminalPage : public Page {
  Q_OBJECT

 public:
  explicit TerminalPage(AppContext& ctx, QWidget* parent = nullptr);

  // On show: TerminalActive set, and what arrived while another page was on
  // show is dropped (it was never this page's to show). Hidden: cleared.
  void activated() override;
  void deactivated() override { state().TerminalActive = false; }

  // The captions from their source texts through the translation table.
  void LoadText();

  // One pass of the reader (the page's timer, every 100 ms): while the page
  // is on show and the link open, every character waiting and those that
  // follow within charWaitMs of each other, appended to the trace. Skipped
  // while the link is busy. Returns the characters taken.
  int ReadPass();

  // Sends the frame for `text` (its first character stands for the "#")
  // once, awaiting nothing, when the link is open: at once, or as soon as
  // the exchange holding the link releases it.
  void Send(const QString& text);

  const TerminalTrace& trace() const { return trace_; }
  // Reader passes skipped because the link was busy.
  int skippedPasses() const { return skipped_; }

  // How long a pass waits for the next character, and its longest span.
  static constexpr int kCharWaitMs = 10;
  static constexpr int kPassLimitMs = 50;

 protected:
  void build() override;
  void loadStep() override { LoadText(); }

 private:
  void save();
  bool linkOpen() const;

  QPlainTextEdit* textWin_;
  QPushButton* traceEnable_;
  QPushButton* traceDisable_;
  QGroupBox* enviarFrame_;
  QPushButton* enviarBut_;
  QLineEdit* textComando_;
  QPushButton* tramaBut_;
  QLineEdit* textTrama_;
  QPushButton* borrarBut_;
  QPushButton* saveBut_;
  QTimer* timer1_;

  TerminalTrace trace_;
  QString lastSave_;  // the file the last save chose, proposed by the next
  bool passRunning_ = false;
  int skipped_ = 0;
};

}  // namespace talvo
