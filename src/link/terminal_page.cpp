/*
 * Shows the raw traffic of an open link and sends commands over it. A timer drives the reader,
 * which takes what is waiting on the link, adds it to the trace and hands a piece with uniform
 * line breaks to the text window. Button clicks go the other way, through one send routine that
 * queues behind an exchange in progress. Neither direction does anything unless the link is open,
 * and reading also needs TerminalActive to be set.
 */
#include "link/terminal_page.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "link/comms.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "shell/lang.h"

namespace talvo {
namespace {

constexpr int kReaderMs = 100;

}  // namespace

TerminalPage::TerminalPage(AppContext& ctx, QWidget* parent)
    : Page(ctx, PageId::Terminal, parent) {
  setFixedSize(kPageArea);
  textWin_ = Placed(new QPlainTextEdit(this), "TextWin", {8, 16, 625, 408});
  SetUpTraceView(*textWin_);
  traceEnable_ = Placed(new QPushButton(this), "TraceEnable", {208, 430, 110, 24});
  traceDisable_ = Placed(new QPushButton(this), "TraceDisable", {326, 430, 110, 24});
  enviarFrame_ = Placed(new QGroupBox(this), "EnviarFrame", {8, 458, 505, 100});
  enviarBut_ = Placed(new QPushButton(enviarFrame_), "EnviarBut", {16, 26, 129, 26});
  textComando_ = Placed(new QLineEdit(enviarFrame_), "TextComando", {160, 26, 329, 26});
  tramaBut_ = Placed(new QPushButton(enviarFrame_), "TramaBut", {16, 64, 129, 26});
  textTrama_ = Placed(new QLineEdit(enviarFrame_), "TextTrama", {160, 64, 329, 26});
  borrarBut_ = Placed(new QPushButton(this), "BorrarBut", {528, 458, 105, 33});
  saveBut_ = Placed(new QPushButton(this), "SaveBut", {528, 514, 105, 33});

  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  timer1_->setInterval(kReaderMs);
}

void TerminalPage::build() {
  connect(enviarBut_, &QPushButton::clicked, this, [this] {
    // An empty box sends nothing. Typing "12" here sends "#0112", while the text of the other box
    // goes out as typed.
    if (!textComando_->text().isEmpty()) Send(QStringLiteral("#01") + textComando_->text());
  });
  connect(tramaBut_, &QPushButton::clicked, this, [this] {
    if (!textTrama_->text().isEmpty()) Send(textTrama_->text());
  });
  connect(traceEnable_, &QPushButton::clicked, this, [this] { Send(QStringLiteral("#041")); });
  connect(traceDisable_, &QPushButton::clicked, this, [this] { Send(QStringLiteral("#040")); });
  // The stored trace and the window are emptied together, since the window only receives new
  // pieces and is not rebuilt from the trace.
  connect(borrarBut_, &QPushButton::clicked, this, [this] {
    trace_.clear();
    textWin_->clear();
  });
  connect(saveBut_, &QPushButton::clicked, this, &TerminalPage::save);
  connect(timer1_, &QTimer::timeout, this, &TerminalPage::ReadPass);
  timer1_->start();
}

void TerminalPage::LoadText() {
  traceEnable_->setText(T(QStringLiteral("Habilitar Trazas")));
  traceDisable_->setText(T(QStringLiteral("Inhibir Trazas")));
  enviarFrame_->setTitle(T(QStringLiteral("Enviar")));
  enviarBut_->setText(T(QStringLiteral("Enviar comando")));
  tramaBut_->setText(T(QStringLiteral("Enviar trama")));
  borrarBut_->setText(T(QStringLiteral("Borrar")));
  saveBut_->setText(T(QStringLiteral("Salvar")));
}

void TerminalPage::activated() {
  state().TerminalActive = true;
  if (!linkOpen()) return;
  Comms& comms = *ctx().comms;
  // Reads until the link returns nothing and throws the characters away. This needs the guard:
  // without it the loop could swallow a reply that another exchange is waiting for.
  if (Comms::Hold hold = comms.tryAcquire())
    while (!comms.Input().isEmpty()) {
    }
}

bool TerminalPage::linkOpen() const {
  return ctx().comms && state().CommsOpen && ctx().comms->PortOpen();
}

int TerminalPage::ReadPass() {
  // A call made while a pass is still under way returns 0 and is not counted in skipped_.
  if (passRunning_ || !state().TerminalActive || !linkOpen()) return 0;
  Comms& comms = *ctx().comms;
  Comms::Hold hold = comms.tryAcquire();
  if (!hold) {
    ++skipped_;
    return 0;
  }
  passRunning_ = true;
  // Nothing waiting: the pass ends at once, so the link is never held idle.
  // Otherwise the characters that follow close behind are taken too, until
  // the line goes quiet, the page is left, someone waits for the link or the
  // pass has run its span.
  QString got = comms.Input();
  if (!got.isEmpty()) {
    QElapsedTimer span;
    span.start();
    // The span is checked before each wait, not during it, so a pass can overrun a little: a wait
    // begun at 49 ms may last 10 more and end near 59 ms, still within the 100 ms timer interval.
    while (state().TerminalActive && comms.queued() == 0 && span.elapsed() < kPassLimitMs) {
      const QString c = comms.GetChar(kCharWaitMs);
      if (c.isEmpty()) break;
      got += c;
    }
  }
  // Released before the window is updated, so that drawing does not keep others off the link.
  hold.release();
  passRunning_ = false;
  AppendToTraceView(*textWin_, trace_.append(got));
  return int(got.size());
}

void TerminalPage::Send(const QString& text) {
  if (!linkOpen()) return;
  Comms* comms = ctx().comms;
  // The closure may run after this method has returned, so it holds its own copy of the text and
  // no reference to the page.
  comms->runWhenFree([comms, text] { comms->TxSer(text, 0); });
}

void TerminalPage::save() {
  const QString path = dialogs().saveFile(
      T(QStringLiteral("Salvar")),
      T(QStringLiteral("Rich text file (*.rtf)|*.rtf|Todos los ficheros (*.*)|*.*")), lastSave_);
  if (path.isEmpty()) return;
  // Remembered before writing, so a path whose save failed is proposed again.
  lastSave_ = path;
  QString error;
  if (!trace_.save(path, &error))
    messageOk(T(QStringLiteral("No se pudo guardar el fichero")) + QStringLiteral("\n\n") +
                  QDir::toNativeSeparators(path) + QStringLiteral("\n") + error,
              profile().ModelName, MsgIcon::Critical);
}

}  // namespace talvo
