// The simulated unit on the test bench: which "#41" commands it takes, the
// measurement its test outputs give, and the serial "#F6" stores.
#include <gtest/gtest.h>

#include "link/link_fixtures.h"
#include "support/qt_print.h"

namespace talvo::test {
namespace {

class SimTestBenchTest : public SimLink {
 protected:
  // Returns whatever the link's receive buffer holds once TxSer is done, so tests compare whole
  // reply frames.
  QString ask(const QString& command) {
    comms.TxSer(command, 300);
    return comms.RxBuf;
  }
};

TEST_F(SimTestBenchTest, TakesTheTestCommandsAndMeasuresWhatTheySet) {
  struct Case {
    const char* command;
    const char* reply;
  };
  // "#BE1" accepts and "#BE0" refuses: VO3 and OUT1 pass, while VO4, OUT2, a non-numeric level and
  // an unknown name do not.
  const Case cases[] = {
      {"#41VO0=0;VO1=0;VO2=0;VO3=0", "#BE1"},
      {"#41VO4=12", "#BE0"},
      {"#41VO1=x", "#BE0"},
      {"#41OUT0=1;OUT1=1", "#BE1"},
      {"#41OUT2=1", "#BE0"},
      {"#41ONEWCONF0=,UNIT=,ONEWADD=000.000.000.000.000.000.000.000,1WTEMP", "#BE1"},
      {"#41CNT2=5", "#BE1"},
      {"#41XYZ=1", "#BE0"},
  };
  for (const Case& c : cases) EXPECT_EQ(ask(c.command), c.reply) << c.command;
  // Left by the sixth case and kept through the two after it; the leading comma follows the empty
  // ONEWCONF0 value.
  EXPECT_EQ(sim.device().testBench.probeLine,
            ",UNIT=,ONEWADD=000.000.000.000.000.000.000.000,1WTEMP");

  ask("#41VO2=24");
  EXPECT_EQ(ask("#F4"), "#0B,80,0,0,0,3555,0,0,12.1,1,0");
  ask("#41OUT0=1;OUT1=0");
  sim.device().testBench.mainsFailed = true;
  EXPECT_EQ(ask("#F4"), "#0B,421,0,22.5,0,0,0,0,3.9,1,0");
  // The same query with no command between drops 3.9 to 0.05, so an extra "#F4" earlier would
  // shift these expectations.
  EXPECT_EQ(ask("#F4"), "#0B,421,0,22.5,0,0,0,0,0.05,1,0");

  // The serial follows the code "F6" directly, with no separator.
  EXPECT_EQ(ask("#F62403050042"), "#09");
  EXPECT_TRUE(sim.device().info.contains("SERIAL,2403050042"));
  EXPECT_EQ(ask("#F5"), "#0A");
  EXPECT_EQ(sim.device().testBench.idleCommands, 1);
}

}  // namespace
}  // namespace talvo::test
