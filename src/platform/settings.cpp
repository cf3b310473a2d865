#include "platform/settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace talvo {
namespace {
QString g_folder;

QString storeFolder() {
  if (!g_folder.isEmpty()) return g_folder;
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
         QString::fromLatin1(SettingsStore::kApplication);
}
}  // namespace

QString SettingsStore::filePath() { return storeFolder() + QStringLiteral("/settings.ini"); }

void SettingsStore::setFolder(const QString& folder) { g_folder = folder; }

QString SettingsStore::get(const QString& section, const QString& key) {
  QSettings s(filePath(), QSettings::IniFormat);
  return s.value(section + u'/' + key).toString();
}

QHash<QString, QString> SettingsStore::entries(const QString& section) {
  QSettings s(filePath(), QSettings::IniFormat);
  s.beginGroup(section);
  QHash<QString, QString> out;
  for (const QString& key : s.childKeys()) out.insert(key, s.value(key).toString());
  return out;
}

void SettingsStore::set(const QString& section, const QString& key, const QString& value) {
  QDir().mkpath(storeFolder());
  QSettings s(filePath(), QSettings::IniFormat);
  s.setValue(section + u'/' + key, value);
  s.sync();
}

}  // namespace talvo
