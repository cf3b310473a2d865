#pragma once
// The per-user settings store: text values addressed by application
// ("Vardelc"), section and key. A missing entry reads as "". Values keep
// their exact text (" 2" keeps its blank).
#include <QHash>
#include <QString>

namespace talvo {

class SettingsStore {
 public:
  static constexpr const char* kApplication = "Vardelc";

  static QString get(const QString& section, const QString& key);
  static void set(const QString& section, const QString& key, const QString& value);
  // Every entry of `section`, by key, in one read of the store.
  static QHash<QString, QString> entries(const QString& section);
  // Tests point the store at a folder of their own; "" goes back to the
  // user's configuration folder.
  static void setFolder(const QString& folder);
  // The file the store uses now.
  static QString filePath();
};

}  // namespace talvo
