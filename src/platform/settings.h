#pragma once
// The per-user settings store: text values addressed by application
// ("Vardelc" unless another is named), section and key. A missing entry
// reads as "". Values keep their exact text (" 2" keeps its blank).
#include <QHash>
#include <QString>

namespace talvo {

class SettingsStore {
 public:
  static constexpr const char* kApplication = "Vardelc";

  static QString get(const QString& section, const QString& key,
                     const QString& application = QLatin1String(kApplication));
  // False when the store could not keep the value (its folder or file
  // cannot be written).
  static bool set(const QString& section, const QString& key, const QString& value,
                  const QString& application = QLatin1String(kApplication));
  // Every entry of `section`, by key, in one read of the store.
  static QHash<QString, QString> entries(const QString& section,
                                         const QString& application = QLatin1String(kApplication));
  // Tests point the store at a folder of their own; "" goes back to the
  // user's configuration folder. Under a folder of its own the default
  // application's file sits in the folder itself and every other
  // application's in a subfolder named after it.
  static void setFolder(const QString& folder);
  // The file the store of `application` uses now.
  static QString filePath(const QString& application = QLatin1String(kApplication));
};

}  // namespace talvo
