/*
 * Keeps text values in one INI file per application. Each call opens its own QSettings on the path
 * worked out at that moment, so the folder override is the only state shared between calls.
 */
#include "platform/settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace talvo {
namespace {
QString g_folder;

// With the override "/tmp/t", the default application gets "/tmp/t" and "Other" gets
// "/tmp/t/Other".
QString storeFolder(const QString& application) {
  if (!g_folder.isEmpty()) {
    if (application == QLatin1String(SettingsStore::kApplication)) return g_folder;
    return g_folder + u'/' + application;
  }
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
         application;
}
}  // namespace

QString SettingsStore::filePath(const QString& application) {
  return storeFolder(application) + QStringLiteral("/settings.ini");
}

void SettingsStore::setFolder(const QString& folder) { g_folder = folder; }

QString SettingsStore::get(const QString& section, const QString& key,
                           const QString& application) {
  QSettings s(filePath(application), QSettings::IniFormat);
  return s.value(section + u'/' + key).toString();
}

QHash<QString, QString> SettingsStore::entries(const QString& section,
                                               const QString& application) {
  QSettings s(filePath(application), QSettings::IniFormat);
  // Inside the group, childKeys() gives keys without the section prefix and value() looks them up
  // there; keys of nested groups are left out.
  s.beginGroup(section);
  QHash<QString, QString> out;
  for (const QString& key : s.childKeys()) out.insert(key, s.value(key).toString());
  return out;
}

bool SettingsStore::set(const QString& section, const QString& key, const QString& value,
                        const QString& application) {
  const bool folder = QDir().mkpath(storeFolder(application));
  QSettings s(filePath(application), QSettings::IniFormat);
  s.setValue(section + u'/' + key, value);
  // setValue() alone may leave the value in memory; syncing writes it now, so status() can report
  // a failed write.
  s.sync();
  return folder && s.status() == QSettings::NoError;
}

}  // namespace talvo
