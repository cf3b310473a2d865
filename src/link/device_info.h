#pragma once
// What the device information read shows, and how: the information frame of
// the general page implements DeviceInfoView and registers itself with
// Comms::setInfoView; the texts of its labels come from InfoText.
#include <QString>
#include <cstdint>

#include "model/link_records.h"

namespace talvo {

// The fields of DeviceInfo, one per key of the information stream.
enum class InfoField {
  Version,       // "VERSION"  -> FirmText
  Features,      // "FEATURES" (not shown)
  Serial,        // "SERIAL"   -> SerialText
  BatteryVolts,  // "VBAT"     -> VBatText
  SignalLevel,   // "RSSI"     -> RSSIBar
  LogSize,       // "LOG.SIZE" -> MaxHText
  LogUsed,       // "LOG.USE"  -> UsedHText
};

// The information frame. Called on the user-interface thread, once for every
// line the read stores, while the stream is being read; only `field`
// changed. Device texts are plain text: show them as such, never as markup.
class DeviceInfoView {
 public:
  virtual ~DeviceInfoView() = default;
  virtual void showInfo(const DeviceInfo& info, InfoField field) = 0;
};

// The text of a field's label: " 3.05" for version 305, the serial number as
// sent, " 12.5V", " 8000 Registros"; "" for Features and SignalLevel.
QString InfoText(const DeviceInfo& info, InfoField field);
// The signal bar's value: the level bounded to the bar's 0 to 32.
int SignalBarValue(int16_t level);

}  // namespace talvo
