#pragma once
// The constants that make this build the edition it is. Start-up sets them
// once; everything else only reads them.
#include <QString>
#include <cstdint>

namespace talvo {

struct EditionProfile {
  QString BrandName;
  QString ModelName;  // message box titles, per-user settings section, tree root
  QString FileTag;    // "VERSION" of configuration files
  QString IconPath;   // icon of the main window and the dialogs
  int16_t AnalogCount = 0;
  int16_t DigitalCount = 0;
  int16_t FlowCount = 0;
  int16_t ModbusCount = 0;
  int16_t OneWireCount = 0;
  int16_t OutputCount = 0;
  int16_t AuxCount = 0;  // never set by start-up

  // The KTV640 edition; the icon sits in the program's folder.
  static EditionProfile ThisEdition();
  // "Orvane KTV640 v3.5": brand, model and the program's version from the build.
  QString Title() const;
};

}  // namespace talvo
