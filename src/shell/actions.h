#pragma once
// The catalogue of the actions this edition offers in the action-list
// editor, and their texts. The lists themselves are the records' type.
#include <QString>
#include <cstdint>
#include <vector>

#include "model/action_list.h"

namespace talvo {

struct ActionEntry {
  int16_t Code;
  QString Text;    // source text, translated when shown
  QString Suffix;  // " 0", " 38" for numbered actions, shown as it stands
};

// The 72 actions in the order the editor lists them.
const std::vector<ActionEntry>& ActionCatalogue();
// The catalogue entry of a code, nullptr when the catalogue has none (0 never
// has one).
const ActionEntry* FindCatalogueEntry(int16_t code);
// The list text: "1 - " + translated "Ejecutar macro" + " 0".
QString ActionEntryText(const ActionEntry& entry);

}  // namespace talvo
