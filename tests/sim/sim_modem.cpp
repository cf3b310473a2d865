/*
 * Splits the incoming bytes between an AT command interpreter and a data phase that belongs to the
 * unit. Command bytes gather until a carriage return and are then answered as one line; a
 * connecting dial or ATO opens the data phase, and a well-timed "+++" closes it while the call
 * stays up. Two stopwatches and a single-shot timer measure the pauses, so bytes have to be handed
 * over as they arrive, with an event loop running.
 */
#include "sim/sim_modem.h"

#include <QTimer>

namespace talvo::sim {

SimModem::SimModem(Send send, QObject* parent)
    : QObject(parent), send_(std::move(send)), escapeTimer_(new QTimer(this)) {
  escapeTimer_->setSingleShot(true);
  escapeTimer_->setTimerType(Qt::PreciseTimer);
  connect(escapeTimer_, &QTimer::timeout, this, &SimModem::escape);
  configure(settings_);
}

void SimModem::configure(const ModemSettings& settings) {
  settings_ = settings;
  escapeTimer_->stop();
  pending_.clear();
  lines_.clear();
  plus_ = 0;
  cmeLeft_ = settings.cmeErrors;
  dialCmeLeft_ = settings.dialCmeErrors;
  escapes_ = 0;
  echo_ = settings.echo;
  data_ = false;
  connected_ = false;
  sinceByte_.start();
}

bool SimModem::take(char byte) {
  if (!settings_.enabled) return true;
  // Read before the byte is handled: the carriage return that ends a dial turns data_ on, yet it
  // still belongs to the command and must not reach the unit.
  const bool inData = data_;
  if (inData) dataByte(byte);
  else commandByte(byte);
  // Restarted last, so dataByte still sees the gap before this byte.
  sinceByte_.start();
  return inData;
}

void SimModem::commandByte(char byte) {
  if (echo_) send_(QByteArray(1, byte), 0);
  if (byte == '\r') {
    const QByteArray text = pending_.trimmed();
    pending_.clear();
    if (!text.isEmpty()) line(text);
  } else if (byte != '\n') {
    pending_ += byte;
  }
}

void SimModem::answer(const QByteArray& text, int delayMs) {
  send_("\r\n" + text + "\r\n", delayMs);
}

void SimModem::line(const QByteArray& text) {
  lines_ << text;
  if (cmeLeft_ > 0) {
    --cmeLeft_;
    answer("+CME ERROR: 515");
    return;
  }
  const QByteArray cmd = text.toUpper();
  if (!cmd.startsWith("AT")) {
    answer("ERROR");
  } else if (cmd == "ATE0" || cmd == "ATE1") {
    echo_ = cmd == "ATE1";
    answer("OK");
  } else if (cmd.startsWith("ATD")) {
    if (dialCmeLeft_ > 0) {
      --dialCmeLeft_;
      answer("+CME ERROR: 515");
      return;
    }
    if (connected_) {
      answer("ERROR");
      return;
    }
    answer(settings_.dialAnswer, settings_.dialDelayMs);
    if (settings_.dialAnswer.startsWith("CONNECT")) {
      // The data phase opens at once, even while the CONNECT answer still waits out dialDelayMs.
      connected_ = data_ = true;
      plus_ = 0;
    }
  } else if (cmd == "ATH" || cmd == "ATH0") {
    connected_ = false;
    answer("OK");
  } else if (cmd == "ATO" && connected_) {
    data_ = true;
    answer("CONNECT");
  } else {
    answer("OK");
  }
}

void SimModem::dataByte(char byte) {
  // "+++" counts only after a guard time of silence, with short pauses
  // between its "+", and only when the guard time after it stays silent.
  escapeTimer_->stop();
  if (byte != '+') {
    plus_ = 0;
    return;
  }
  const bool quietBefore = sinceByte_.elapsed() >= settings_.guardMs;
  if (plus_ == 0) {
    plus_ = quietBefore ? 1 : 0;
  } else if (sincePlus_.elapsed() < settings_.guardMs) {
    ++plus_;
  } else {
    plus_ = 0;
  }
  sincePlus_.start();
  // A fourth "+" makes the count 4 and leaves the timer stopped, so "++++" is no escape.
  if (plus_ == 3) escapeTimer_->start(settings_.guardMs);
}

void SimModem::escape() {
  plus_ = 0;
  data_ = false;
  ++escapes_;
  answer("OK");
}

}  // namespace talvo::sim
