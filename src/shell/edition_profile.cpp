/*
 * Fills in the constants of this edition and joins some of them with the build's version numbers
 * for the title.
 */
#include "shell/edition_profile.h"

#include <QCoreApplication>

#include "version.h"

namespace talvo {

EditionProfile EditionProfile::ThisEdition() {
  EditionProfile p;
  p.BrandName = QStringLiteral("Orvane");
  p.ModelName = QStringLiteral("KTV640");
  p.FileTag = QStringLiteral("KTV640");
  // Qt needs the application object for this path, so create that before any profile or
  // AppContext.
  p.IconPath = QCoreApplication::applicationDirPath() + QStringLiteral("/velmo.ico");
  p.AnalogCount = 0;
  p.DigitalCount = 9;
  p.FlowCount = 8;
  p.ModbusCount = 0;
  p.OneWireCount = 4;
  p.OutputCount = 2;
  return p;
}

QString EditionProfile::Title() const {
  return BrandName + u' ' + ModelName + QStringLiteral(" v") +
         QString::number(TALVO_VERSION_MAJOR) + u'.' + QString::number(TALVO_VERSION_MINOR);
}

}  // namespace talvo
