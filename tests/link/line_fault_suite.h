#pragma once
// The runner of the bad-line suites: an exchange run once per seed, each run
// sorted into a true success, a reported failure, a false success (the tool
// reports success and the unit or the model does not hold what it should)
// or a hang (a run that outlasts every wait it may make), and the figures
// printed.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <cstdint>
#include <cstdio>
#include <functional>

#include "sim/sim_line_faults.h"

namespace talvo::test {

// What one run gave: the tool's report, whether what it reports is true, and
// how many faults the line injected in it.
struct RunOutcome {
  bool reported = false;
  bool trulyOk = false;
  int faults = 0;
};

struct SuiteFigures {
  int runs = 0;
  int faults = 0;
  int trueSuccesses = 0;
  int reportedFailures = 0;
  int falseSuccesses = 0;
  int hangs = 0;
};

inline constexpr int kSuiteRuns = 40;
// Longer than any run may take with the tests' time constants.
inline constexpr qint64 kHangMs = 20000;

// A line bad enough that most runs of a short exchange meet a fault; a long
// one (hundreds of lines) is given a `scale` below 1 so that some of its
// runs still get through.
inline sim::LineFaultRates badLine(double scale = 1) {
  sim::LineFaultRates r;
  r.dropByte = 0.004 * scale;
  r.flipByte = 0.004 * scale;
  r.cutShort = 0.03 * scale;
  r.late = 0.05 * scale;
  r.lateMs = 350;  // past the tests' reply time
  r.silence = 0.02 * scale;
  r.silenceMs = 400;
  return r;
}

inline SuiteFigures runFaultSuite(const char* name, int runs,
                                  const std::function<RunOutcome(uint32_t seed)>& run) {
  SuiteFigures f;
  for (int i = 0; i < runs; ++i) {
    const uint32_t seed = 1000u + uint32_t(i) * 7919u;
    QElapsedTimer t;
    t.start();
    const RunOutcome outcome = run(seed);
    ++f.runs;
    f.faults += outcome.faults;
    if (t.elapsed() > kHangMs) {
      ++f.hangs;
      ADD_FAILURE() << name << ": run with seed " << seed << " took " << t.elapsed() << " ms";
    } else if (!outcome.reported) {
      ++f.reportedFailures;
    } else if (outcome.trulyOk) {
      ++f.trueSuccesses;
    } else {
      ++f.falseSuccesses;
      ADD_FAILURE() << name << ": false success with seed " << seed;
    }
  }
  std::printf(
      "line faults %-16s %3d runs, %4d faults injected, %3d true successes, %3d reported "
      "failures, %d false successes, %d hangs\n",
      name, f.runs, f.faults, f.trueSuccesses, f.reportedFailures, f.falseSuccesses, f.hangs);
  std::fflush(stdout);
  return f;
}

inline void expectSound(const SuiteFigures& f) {
  EXPECT_EQ(f.falseSuccesses, 0);
  EXPECT_EQ(f.hangs, 0);
  EXPECT_GT(f.faults, 0);  // the line was bad indeed
  EXPECT_GT(f.trueSuccesses, 0);  // and the exchange still gets through
}

}  // namespace talvo::test
