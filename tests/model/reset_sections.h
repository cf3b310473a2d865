/*
 * Builds the "KEY=value" lines expected of a cleared section, in a fixed order, so that comparing
 * lists checks order as well as text. resetAlarmLines gives the block of one alarm configuration;
 * the section builders put their own keys in front of one such block or, for one-wire, four.
 */
#pragma once
// What the bus and computed channel sections hold right after a reset.
#include <QString>
#include <QStringList>

#include "platform/values.h"

namespace talvo::test {

// The alarm keys of configuration c after a reset, action codes 0.
inline QStringList resetAlarmLines(int c, const char* persistKey) {
  // The number text begins with a blank when it is not negative, so configuration 0 gives HABIL(
  // 0). persistKey has to bring its own opening parenthesis.
  const QString n = numText(c);
  QStringList out = {"HABIL(" + n + ")=False",    "REST(" + n + ")=False",
                     "RENV(" + n + ")=False",     "SMS(" + n + ")=False",
                     "VOZ(" + n + ")=False",      "GPRS(" + n + ")=False",
                     "TEXTO(" + n + ")=",         "MINIMO(" + n + ")= 0",
                     "MAXIMO(" + n + ")= 0",      "HISTERESIS(" + n + ")= 0",
                     persistKey + n + ")= 0",     "SIEMPRE(" + n + ")=True",
                     "INICIO(" + n + ")=0:00:00", "FINAL(" + n + ")=0:00:00",
                     "SEMANA(" + n + ")= 127",    "FLAG(" + n + ")= 0"};
  // The three keys alternate within a slot: configuration 0, slot 3 gives ACTHI( 0 3)= 0, then
  // ACTLO and ACTNO.
  for (int s = 0; s < 8; ++s)
    for (const char* p : {"ACTHI(", "ACTLO(", "ACTNO("}) out << p + n + numText(s) + ")= 0";
  return out;
}

inline QStringList resetMathSection() {
  return QStringList({"NOMBRE=", "UNIDAD=", "INTERFAZ= 0", "ECUACION="}) +
         resetAlarmLines(0, "PERSISTENCIA(");
}

inline QStringList resetOneWireSection() {
  QStringList out = {"NOMBRE=", "UNIDAD=", "INTERFAZ= 0", "ID=False", "ADDRESS1=0", "ADDRESS2=0"};
  for (int c = 0; c < 4; ++c) out += resetAlarmLines(c, "PERSISTENCIA(");
  return out;
}

inline QStringList resetModbusSection() {
  return QStringList({"NOMBRE=", "UNIDAD=", "SLAVE= 0", "REGADD= 0", "MULT= 1",
                      "ANALOG_MODE=False", "CONSTANTE= 0", "MASCARA= 0", "NEGATE=False",
                      "SIZE32=False"}) +
         resetAlarmLines(0, "PERSIST(");
}

}  // namespace talvo::test
