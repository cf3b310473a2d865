// The "#0B" measurement reply of the production tests, on any reply text:
// the record is filled or left untouched, never with values it cannot hold.
#include <cmath>

#include "fuzz/fuzz_support.h"
#include "service/test_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talvo;
  const QString reply = fuzz::textOf(data, size);
  for (double factor : {1.0, kTestAnalogVoltsPerCount}) {
    TestMeasurement m;
    m.InputBits = 7;
    m.GsmStatus = 3;
    const TestMeasurement before = m;
    if (!m.Parse(reply, factor)) {
      fuzz::require(m.InputBits == before.InputBits && m.GsmStatus == before.GsmStatus &&
                    m.Analog == before.Analog && m.SupplyVolts == before.SupplyVolts);
      continue;
    }
    for (float v : m.Analog) fuzz::require(!std::isnan(v));
  }
  return 0;
}
