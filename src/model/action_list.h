#pragma once
// Action lists: the up to eight actions a unit runs when an alarm direction
// fires or a timer expires, as the records hold them.
#include <array>
#include <cstdint>

namespace talvo {

// Nine action codes; slots 0 to 7 hold the list in order, 0 marks an empty
// slot. Slot 8 is never read or written by the editor or the pages.
inline constexpr int kActionSlots = 9;
inline constexpr int kUsedActionSlots = 8;
using ActionList = std::array<int16_t, kActionSlots>;

}  // namespace talvo
