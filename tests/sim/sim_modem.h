#pragma once
// The GSM modem in front of the simulated unit: the AT command phase (echo,
// OK/ERROR, dialling with CONNECT or BUSY/NO CARRIER, ATH), then the data
// phase in which bytes pass to the unit, left by the "+++" escape with its
// guard times.
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <functional>

class QTimer;

namespace talvo::sim {

struct ModemSettings {
  // Off: a direct cable, the unit's data phase from the start.
  bool enabled = false;
  // The answer to a dial ("CONNECT 9600", "BUSY", "NO CARRIER").
  QByteArray dialAnswer = "CONNECT 9600";
  int dialDelayMs = 50;
  // Silence needed before and after "+++", and the longest pause between
  // its "+".
  int guardMs = 1000;
  // The first this many command lines are answered "+CME ERROR: 515".
  int cmeErrors = 0;
  // The first this many dials are answered "+CME ERROR: 515".
  int dialCmeErrors = 0;
  // Echo of the command phase at power-up (ATE0 turns it off).
  bool echo = true;
};

class SimModem : public QObject {
  Q_OBJECT
 public:
  // `send` puts bytes on the line after `delayMs`.
  using Send = std::function<void(const QByteArray& bytes, int delayMs)>;
  explicit SimModem(Send send, QObject* parent = nullptr);

  // Back to power-up: command phase, not connected.
  void configure(const ModemSettings& settings);
  const ModemSettings& settings() const { return settings_; }
  // Takes a received byte. True when it belongs to the data phase (the unit
  // gets it).
  bool take(char byte);

  bool dataPhase() const { return !settings_.enabled || data_; }
  bool connected() const { return !settings_.enabled || connected_; }
  bool echo() const { return echo_; }
  // The command lines received, in order (without CR).
  const QList<QByteArray>& lines() const { return lines_; }
  int escapes() const { return escapes_; }

 private:
  void commandByte(char byte);
  void line(const QByteArray& text);
  void answer(const QByteArray& text, int delayMs = 0);
  void dataByte(char byte);
  void escape();

  Send send_;
  ModemSettings settings_;
  QTimer* escapeTimer_;
  QElapsedTimer sinceByte_;   // time since the last byte received
  QElapsedTimer sincePlus_;
  QByteArray pending_;
  QList<QByteArray> lines_;
  int plus_ = 0;
  int cmeLeft_ = 0;
  int dialCmeLeft_ = 0;
  int escapes_ = 0;
  bool echo_ = true;
  bool data_ = false;
  bool connected_ = false;
};

}  // namespace talvo::sim
