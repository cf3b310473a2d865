#pragma once
// The expected text of analog, auxiliary and group sections, for the tests
// of the records and of their pages.
#include <QString>
#include <QStringList>
#include <array>

#include "model/saved_sections.h"
#include "platform/values.h"

namespace talvo::test {

// The keys of alarm configuration c right after Clear, in file order; the
// action slots hold `high` (the lists survive Clear), the others 0.
inline QStringList clearedAnalogConfig(int c, const std::array<int16_t, 8>& high = {}) {
  const QString n = numText(c);
  QStringList out = {
      "HABIL(" + n + ")=False",       "REST(" + n + ")=False",     "RENV(" + n + ")=False",
      "SMS(" + n + ")=False",         "VOZ(" + n + ")=False",      "GPRS(" + n + ")=False",
      "TEXTO(" + n + ")=",            "MINIMO(" + n + ")= 0",      "MAXIMO(" + n + ")= 0",
      "HISTERESIS(" + n + ")= 0",     "PERSISTENCIA(" + n + ")= 0", "SIEMPRE(" + n + ")=True",
      "INICIO(" + n + ")=0:00:00",    "FINAL(" + n + ")=0:00:00",  "SEMANA(" + n + ")= 127",
      "FLAG(" + n + ")= 0",
  };
  for (int s = 0; s < 8; ++s) {
    out << "ACTHI(" + n + numText(s) + ")=" + numText(high[s]);
    out << "ACTLO(" + n + numText(s) + ")= 0";
    out << "ACTNO(" + n + numText(s) + ")= 0";
  }
  return out;
}

// A whole section right after Clear: the input's own keys, "GRUPO" when
// `withGroup`, then configurations 0 to 3.
inline QStringList clearedInputSection(bool withGroup) {
  QStringList out = {"NOMBRE=", "UNIDAD=", "INTERFAZ= 0", "IE= 0", "FE= 0", "EqIE= 0", "EqFE= 0"};
  if (withGroup) out << "GRUPO= 0";
  for (int c = 0; c < 4; ++c) out << clearedAnalogConfig(c);
  return out;
}

// The value of one key of a saved section; "<none>" when it is not there.
inline QString savedValue(const QString& section, const QString& key) {
  for (const QString& line : savedSection(section))
    if (line.startsWith(key + u'=')) return line.mid(key.size() + 1);
  return QStringLiteral("<none>");
}

inline QStringList clearedGroupSection() {
  return {"SALIDA= 0", "VOLTAJE= 0", "PERIOD= 0"};
}

}  // namespace talvo::test
