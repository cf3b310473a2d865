#pragma once
// The simulated unit on the production test bench: the test outputs the
// "#41" test commands set, and the measurement "#F4" reports from them.
//
// The new unit ("#41VO0=12;..."): test output o at level 12 or 24 lights
// digital inputs 2o and 2o+2 for outputs 0 and 1 (masks 5 and 10), 4 and 6,
// 5 and 7 for outputs 2 and 3 (masks 80 and 160), and drives analog input o
// to about 4.6 V at level 12 and 8.7 V at level 24 (input 3 to 2.5 V at
// either level), in counts of 0.0024475 V; every other input reads 0.
//
// The sibling unit ("#41OUT0=1;OUT1=0", "#41ONEWCONF0=..."): output 0 on
// lights inputs 0 and 2, off inputs 1 and 3; output 1 on lights inputs 4 and
// 6, off 5 and 7 (both on 85, both off 170); the mains-failure input is bit
// 8; analog entry 0 reports the probe temperature once the probe has been
// set up; the charge circuit's voltage follows a trace, one step a
// measurement, restarted by each probe set-up.
//
// Whichever family of command came last decides how the unit is wired.
// "#F5" (idle mode) is counted, "#F6" stores the serial it is given in the
// information stream.
#include <QByteArray>
#include <QList>
#include <array>
#include <functional>

namespace talvo::sim {

class SimUnit;
struct SimDevice;

// One "#0B" reply's fields, as text so that tests can send wild values.
struct SimMeasurement {
  QByteArray inputs = "0";
  QByteArray unused3 = "0";
  std::array<QByteArray, 4> analogs{"0", "0", "0", "0"};
  QByteArray unused8 = "0";
  QByteArray supply = "0";
  QByteArray gsm = "1";
  QByteArray unused11 = "0";
  QByteArray body() const;
};

struct SimTestBench {
  enum class Wiring { NewUnit, Sibling };
  Wiring wiring = Wiring::NewUnit;
  std::array<int, 4> levels{};     // "#41VOn=v"
  std::array<bool, 2> outputs{};   // "#41OUTn=v"
  bool probeSetUp = false;         // "#41ONEWCONF0=..." received
  QByteArray probeLine;            // its text after "ONEWCONF0="
  QByteArray probeTemperature = "22.5";
  bool mainsFailed = false;        // bit 8 of the sibling's inputs
  QByteArray newUnitSupply = "12.1";
  // The sibling's charge-circuit voltage, one entry a measurement, the last
  // one kept.
  QList<QByteArray> supplyTrace{"3.9", "0.05", "2.6", "4.2"};
  qsizetype supplyStep = 0;
  // GSM status: the next entry of the sequence for each measurement, then
  // `gsm`.
  QList<QByteArray> gsmSequence;
  QByteArray gsm = "1";
  // Runs on every measurement before it is sent: tests change fields.
  std::function<void(SimMeasurement&)> adjust;
  // What was received.
  QList<QByteArray> testCommands;   // every "#41" test command, as sent
  int measurements = 0;             // "#F4"
  int idleCommands = 0;             // "#F5"
  QList<QByteArray> serialsStored;  // "#F6"
};

// Whether a "#41" command's text after the code is a test command.
bool IsTestBenchCommand(const QByteArray& args);
// Serves a "#41" test command: "BE1" when taken, "BE0" when not.
QByteArray TestBenchCommand(SimTestBench& bench, const QByteArray& args);
// The measurement the bench reports now (one step of the traces taken).
SimMeasurement TestBenchMeasurement(SimTestBench& bench);
// Sets `key` of the information stream ("SERIAL") to `value`, adding it
// when missing.
void SetInfo(SimDevice& device, const QByteArray& key, const QByteArray& value);
// Installs "#F4", "#F5" and "#F6" on `unit`.
void installTestBenchCommands(SimUnit& unit, SimDevice& device);

}  // namespace talvo::sim
