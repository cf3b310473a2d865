#pragma once
// One configuration-file section in memory: the keys in the order written,
// read back without regard to letter case, a missing key as "".
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "model/alarm_keys.h"

namespace talvo::test {

class MemorySection : public KeyWriter, public KeyReader {
 public:
  std::vector<std::pair<QString, QString>> keys;

  void write(const QString& key, const QString& value) override {
    for (auto& kv : keys)
      if (kv.first.compare(key, Qt::CaseInsensitive) == 0) {
        kv.second = value;
        return;
      }
    keys.emplace_back(key, value);
  }
  QString read(const QString& key) override {
    for (const auto& kv : keys)
      if (kv.first.compare(key, Qt::CaseInsensitive) == 0) return kv.second;
    return QString();
  }
  void remove(const QString& key) {
    std::erase_if(keys, [&](const auto& kv) { return kv.first == key; });
  }
  // "KEY=value" lines, as the section would stand in the file.
  QStringList lines() const {
    QStringList out;
    for (const auto& [k, v] : keys) out << k + u'=' + v;
    return out;
  }
};

}  // namespace talvo::test
