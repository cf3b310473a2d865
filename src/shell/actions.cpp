/*
 * Builds the table of selectable actions once and serves it for listing, lookup by code and
 * display. Texts are stored in the source language and translated each time a display text is
 * made, so the shared table does not depend on the current language.
 */
#include "shell/actions.h"

#include "platform/values.h"
#include "shell/lang.h"

namespace talvo {
namespace {

// Adds one entry per code from `first` to `last`, both included, with suffixes counting from 0:
// codes 57 to 64 become counters 0 to 7.
void addNumbered(std::vector<ActionEntry>& list, int first, int last, const char* text) {
  for (int code = first; code <= last; ++code)
    list.push_back({int16_t(code), QString::fromUtf8(text), numText(code - first)});
}

void addSingle(std::vector<ActionEntry>& list, int code, const char* text) {
  list.push_back({int16_t(code), QString::fromUtf8(text), QString()});
}

std::vector<ActionEntry> buildCatalogue() {
  std::vector<ActionEntry> list;
  addNumbered(list, 1, 39, "Ejecutar macro");
  addSingle(list, 42, "Sincronizar reloj");
  addSingle(list, 43, "Encender GSM durante 5m");
  addSingle(list, 48, "Enviar SMS tipo Tybo");
  addSingle(list, 50, "Encender GSM durante 10m");
  addSingle(list, 51, "Encender GSM durante 20m");
  addSingle(list, 52, "Encender GSM durante 30m");
  addNumbered(list, 57, 64, "Registrar contador");
  addSingle(list, 65, "Registrar caudal 0 y 1");
  addSingle(list, 66, "Registrar caudal 2 y 3");
  addSingle(list, 67, "Registrar caudal 4 y 5");
  addSingle(list, 68, "Registrar caudal 6 y 7");
  addSingle(list, 79, "Iniciar conexion GPRS");
  addSingle(list, 80, "Registrar alarma");
  addSingle(list, 89, "Iniciar conexion FTP");
  addNumbered(list, 90, 93, "Leer canal matematico");
  addNumbered(list, 94, 97, "Registrar canal matematico");
  addNumbered(list, 98, 101, "Registrar sonda");
  return list;
}

}  // namespace

// The table is built on the first call and never changed afterwards, so the pointers
// FindCatalogueEntry returns stay valid until the program ends.
const std::vector<ActionEntry>& ActionCatalogue() {
  static const std::vector<ActionEntry> catalogue = buildCatalogue();
  return catalogue;
}

const ActionEntry* FindCatalogueEntry(int16_t code) {
  for (const ActionEntry& e : ActionCatalogue())
    if (e.Code == code) return &e;
  return nullptr;
}

// The suffix is joined after translation, so one translated text serves a whole numbered range.
QString ActionEntryText(const ActionEntry& entry) {
  return QString::number(entry.Code) + QStringLiteral(" - ") + T(entry.Text) + entry.Suffix;
}

}  // namespace talvo
