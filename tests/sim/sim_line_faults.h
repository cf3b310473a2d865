#pragma once
// A bad line between the tool and the simulated unit: faults at set rates,
// drawn from a seeded generator so that a run can be repeated, in both
// directions. Bytes from the tool may be dropped or flipped before the unit
// reads them; what the unit sends may lose or flip bytes, be cut short, come
// late, or be lost in a stretch of silence.
#include <QByteArray>
#include <cstdint>
#include <random>

namespace talvo::sim {

struct LineFaultRates {
  double dropByte = 0;   // each byte, either direction: lost
  double flipByte = 0;   // each byte, either direction: one bit changed
  double cutShort = 0;   // each piece the unit sends: its second half lost
  double late = 0;       // each piece the unit sends: `lateMs` later
  int lateMs = 0;
  double silence = 0;    // each piece the unit sends: the unit falls silent
  int silenceMs = 0;     // for this long (what it sends meanwhile is lost)
};

struct LineFaultCounts {
  int dropped = 0;
  int flipped = 0;
  int cut = 0;
  int late = 0;
  int silences = 0;
  int total() const { return dropped + flipped + cut + late + silences; }
};

class LineFaults {
 public:
  // Faults from now on, drawn from `seed`; all rates 0 turns them off.
  void configure(uint32_t seed, const LineFaultRates& rates);
  bool active() const { return active_; }

  // A byte from the tool: false when it is lost; it may come back changed.
  bool inbound(char& byte);
  // What the unit sends at `nowMs` (its own clock): the bytes that reach the
  // line (possibly none) and the extra delay before they leave.
  QByteArray outbound(const QByteArray& bytes, qint64 nowMs, int& extraDelayMs);

  const LineFaultCounts& counts() const { return counts_; }

 private:
  bool chance(double rate);
  void mangle(QByteArray& bytes);

  std::mt19937 random_;
  LineFaultRates rates_;
  LineFaultCounts counts_;
  qint64 silentUntilMs_ = -1;
  bool active_ = false;
};

}  // namespace talvo::sim
