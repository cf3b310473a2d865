/*
 * Damages the bytes passing in either direction, with one generator feeding every draw. Incoming
 * bytes pass one at a time; an outgoing piece is first tested for silence, then cut, then damaged
 * byte by byte, and last delayed. Because the draws share one sequence, a seed repeats a run only
 * while the traffic and the rates stay the same.
 */
#include "sim/sim_line_faults.h"

namespace talvo::sim {

void LineFaults::configure(uint32_t seed, const LineFaultRates& rates) {
  random_.seed(seed);
  rates_ = rates;
  counts_ = {};
  silentUntilMs_ = -1;
  active_ = rates.dropByte > 0 || rates.flipByte > 0 || rates.cutShort > 0 || rates.late > 0 ||
            rates.silence > 0;
}

bool LineFaults::chance(double rate) {
  // A zero rate draws nothing, so turning a fault off shifts the numbers the others get.
  return rate > 0 && std::uniform_real_distribution<double>(0, 1)(random_) < rate;
}

bool LineFaults::inbound(char& byte) {
  if (!active_) return true;
  if (chance(rates_.dropByte)) {
    ++counts_.dropped;
    return false;
  }
  if (chance(rates_.flipByte)) {
    ++counts_.flipped;
    byte = char(byte ^ (1 << std::uniform_int_distribution<int>(0, 7)(random_)));
  }
  return true;
}

void LineFaults::mangle(QByteArray& bytes) {
  QByteArray out;
  out.reserve(bytes.size());
  for (char c : bytes)
    if (inbound(c)) out += c;  // the same per-byte faults as the other way
  bytes = out;
}

QByteArray LineFaults::outbound(const QByteArray& bytes, qint64 nowMs, int& extraDelayMs) {
  extraDelayMs = 0;
  if (!active_ || bytes.isEmpty()) return bytes;
  // Each piece lost counts again: one stretch that swallows three pieces, its first included, adds
  // 3.
  if (nowMs < silentUntilMs_) {
    ++counts_.silences;
    return {};
  }
  if (chance(rates_.silence)) {
    ++counts_.silences;
    silentUntilMs_ = nowMs + rates_.silenceMs;
    return {};
  }
  QByteArray out = bytes;
  if (out.size() > 1 && chance(rates_.cutShort)) {
    ++counts_.cut;
    out.truncate(out.size() / 2);
  }
  mangle(out);
  if (chance(rates_.late)) {
    ++counts_.late;
    extraDelayMs = rates_.lateMs;
  }
  return out;
}

}  // namespace talvo::sim
