#pragma once
// The records of the link subsystem: the unit's general and GPRS settings,
// the voice-call list, and what the unit reports about itself. The pages and
// exchanges that own them add their fields.
#include <cstdint>

#include "link/general_settings.h"
#include "link/gprs_settings.h"
#include "link/voice_auth.h"

namespace talvo {

// Firmware version, features, serial number, battery, signal, log.
struct DeviceInfo {};

// The unit's clock as last read.
struct DeviceClock {};

// The unit's totaliser count of each pulse input; never filed.
struct FlowTotals {};

// The live tables of the real-time view.
struct LiveValues {};

}  // namespace talvo
