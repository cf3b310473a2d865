#pragma once
// Nine action codes, slots 0 to 7 used, 0 for an empty slot; slot 8 is
// carried but never read or written by a page. Stands until the shell's
// action-list header takes its place.
#include <array>
#include <cstdint>

namespace talvo {

using ActionList = std::array<int16_t, 9>;

}  // namespace talvo
