#pragma once
// The configuration the simulated unit holds: what the numbered
// configuration lines ("#45") of a confirmed write set, parsed into plain
// fields, so that a test can compare the unit with the model the tool sent
// and the configuration dump can give it back.
//
// Numbers are held as the values the lines carry (seconds, pulses, flag
// numbers); times of day as the "H:mm:ss" text parsed; action lists as the
// codes in the order they came. A field that no line set keeps its default.
// The unit takes each line as a tag, a value up to the first "," and further
// ","-separated tokens, so a "," inside a name or text starts a new token
// here exactly as it would in the unit.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QTime>
#include <array>
#include <cstdint>
#include <vector>

namespace talvo::sim {

using SimActions = std::vector<int>;

// One alarm configuration of a channel (the "+ALM..." and "-ALM..." lines).
// Digital inputs carry ",PC=" and ",PO=" (persistence, re-arm) and
// ",ACTCLOSE=" / ",ACTOPEN=", held here in persistence, rearm, actionsHigh
// and actionsLow.
struct SimAlarmState {
  bool set = false;      // a line for this configuration came
  bool enabled = false;  // "+" line (false for "-")
  QString text;
  bool sendRestore = false;  // ",SREST"
  bool resend = false;       // ",RESEND"
  bool ring = false;         // ",RING"
  bool gprs = false;         // ",GPRS"
  bool noSend = false;       // ",NOSEND"
  double maximum = 0, minimum = 0, hysteresis = 0;
  bool hasPersistence = false;  // ",P=" (or ",PC=") came
  double persistence = 0;
  double rearm = 0;
  bool window = false;  // ",START=", ",STOP=" and ",WEEK=" came
  QTime start{0, 0, 0}, stop{0, 0, 0};
  uint8_t weekMask = 0;  // bit 0 Monday
  double enableFlag = 0;  // ",EQ="
  SimActions actionsHigh, actionsLow, actionsNominal;
};

struct SimDigitalState {
  QString name;
  bool normallyClosed = false;  // ",NC"
  std::array<SimAlarmState, 4> alarms{};
};

struct SimFlowState {
  bool set = false;
  QString name, unit;
  double timeBase = 0;  // ",TB="
  double ratio = 0;     // ",RATIO="
  std::array<SimAlarmState, 4> alarms{};
};

// Analog (interface 1 ",CURRENT", 2 ",5V", 3 ",10V", 0 none) and auxiliary
// inputs (no interface token, no group).
struct SimAnalogState {
  bool enabled = false;  // "AICONF"/"AUXCONF" (false after "DISAI"/"DISAUX")
  QString name, unit;
  int interface = 0;
  double rawStart = 0, rawFull = 0, engStart = 0, engFull = 0;
  double group = 0;
  std::array<SimAlarmState, 4> alarms{};
};

struct SimGroupState {
  bool set = false;
  double output = 0, period = 0, voltage = 0;
};

struct SimModbusState {
  bool enabled = false;  // "MBCONF" (false after "DISMB")
  QString name, unit;
  double slave = 0, registerAddress = 0;
  bool size32 = false;   // ",32BIT"
  double constant = 0, mask = 0;
  bool negate = false;   // ",NEGATE"
  double ratio = 0;
  SimAlarmState alarm;
};

struct SimOneWireState {
  bool enabled = false;  // "ONEWCONF" (false after "DISONEW")
  QString name, unit;
  QString address;  // ",ONEWADD=" as it came: first part "." second part
  int type = 0;     // 4 ",1WTEMP", 5 ",1WHUM", 0 none
  std::array<SimAlarmState, 4> alarms{};
};

struct SimMathState {
  bool enabled = false;  // "MCCONF" (false after "DISMC")
  QString name, unit;
  QString equation;  // ",EQ=": the rest of the line
  SimAlarmState alarm;
};

struct SimLongTimerState {
  bool enabled = false;  // "LTn=" (false after "-LTn")
  double seconds = 0;
  SimActions actions;
};

struct SimCyclicTimerState {
  bool enabled = false;
  double period = 0;
  bool window = false;
  QTime start{0, 0, 0}, stop{0, 0, 0};
  uint8_t weekMask = 0;
  double enableFlag = 0;
  SimActions actions;
};

struct SimWeeklyTimerState {
  bool enabled = false;
  QTime runAt{0, 0, 0};
  uint8_t weekMask = 0;
  SimActions actions;
};

struct SimMonthlyTimerState {
  bool enabled = false;
  QTime runAt{0, 0, 0};
  double dayMask = 0;
  SimActions actions;
};

struct SimGprsState {
  QString apnServer, apnPassword, apnUser;
  double apnRetries = 0, apnRetryTime = 0, apnTimeOut = 0;
  bool alwaysConnected = false;  // "APNALCON=1"
  QString serverIp;
  double serverPort = 0, serverTimeOut = 0;
  bool enabled = false;  // "GPRSEN" (false after "GPRSDIS")
  QString ftpIp, ftpPath, ftpUser, ftpPassword;
  double ftpRetries = 0, ftpRetryTime = 0;
};

struct SimConfigState {
  // The unit settings.
  QString deviceName;   // "ID="
  QString smsCentre;    // "CSM="
  QString ownNumber;    // "PTLF="
  QString restoreText;  // "REST="
  double resendCount = 0;    // "RETRYMAX="
  double resendSeconds = 0;  // "RETRYTIME="
  // "+TLF=" entries in the order they came since the last "CLRTLF".
  QList<QString> phones;
  std::array<SimLongTimerState, 16> longTimers{};
  std::array<SimCyclicTimerState, 16> cyclicTimers{};
  std::array<SimWeeklyTimerState, 16> weeklyTimers{};
  std::array<SimMonthlyTimerState, 16> monthlyTimers{};
  std::array<SimDigitalState, 10> digitalInputs{};
  std::array<SimAnalogState, 4> analogInputs{};
  std::array<SimFlowState, 10> flowMeters{};
  std::array<SimGroupState, 4> analogGroups{};
  std::array<SimAlarmState, 16> flagAlarms{};
  double modbusBaud = 0;  // "BAUD="
  std::array<SimModbusState, 32> modbusChannels{};
  std::array<SimOneWireState, 32> oneWireProbes{};
  std::array<SimMathState, 4> mathChannels{};
  std::array<SimAnalogState, 4> auxInputs{};
  // Macro and flag-equation lines ("MACROn={...}", "Fn={...}") whole, in
  // the order they came since the last "CLEARMACRO".
  QList<QString> macros;
  SimGprsState gprs;
  // The voice-call list: the "+TEL=" numbers of the last confirmed sequence
  // that held them (or held no line at all).
  QList<QString> voiceNumbers;
  // Lines whose tag the unit does not know, as they came.
  QList<QString> unknown;
};

// Applies one configuration line (the text after "#45" and its number) to
// `state`. False when the tag is unknown (the line is kept in `unknown`).
bool ApplyConfigLine(SimConfigState& state, const QString& line);

// The check value the unit gives for its voice-call list ("#4E"): CRC-16
// (0xFFFF, reflected 0xA001) over the numbers' bytes, nothing between them.
uint16_t SimVoiceCheck(const QList<QString>& numbers);

}  // namespace talvo::sim
