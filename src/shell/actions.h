#pragma once
// Action lists: the up to eight actions a unit runs when an alarm direction
// fires or a timer expires, and the catalogue of the actions this edition
// offers in the action-list editor.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace talvo {

// Nine action codes; slots 0 to 7 hold the list in order, 0 marks an empty
// slot. Slot 8 is never read or written by the editor or the pages.
inline constexpr int kActionSlots = 9;
inline constexpr int kUsedActionSlots = 8;
using ActionList = std::array<int16_t, kActionSlots>;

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
