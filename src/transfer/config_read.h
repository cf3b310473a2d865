#pragma once
// The configuration read (ReadConfiguration in unit_transfer.h), in its
// steps.
//
// The read keeps a copy of the model, marks a read in progress (the general
// page's half-second store and the pages' stores when left or switched hold
// back, the navigation tree and the page on show are disabled), keeps what
// the user typed into boxes the resets empty, resets the pages in
// kReadResetOrder, asks for the dump and parses it into the live model, and
// shows every page but the voice-call page again. A read that fails puts the
// copy back (keeping what the unit reported meanwhile), shows every page
// again, the voice-call page included, and puts back what was typed, so that
// the model and the pages are as they were before it.
#include <array>

#include "shell/config_page.h"

class QProgressBar;

namespace talvo {

class Comms;
struct ConfigModel;

// The progress bar's scale: it follows lines 000 to 299.
inline constexpr int kReadBarMaximum = 300;

// The pages reset before the dump, in this order; all but the voice-call
// page (whose list the dump does not carry) are shown again after it.
inline constexpr std::array<PageId, 18> kReadResetOrder = {
    PageId::Caudal,   PageId::CTimer, PageId::E_Analog, PageId::E_Math,   PageId::E_Digital,
    PageId::General,  PageId::Grupos, PageId::LTimer,   PageId::WTimer,   PageId::MTimer,
    PageId::E_MODBUS, PageId::Macros, PageId::GPRS,     PageId::Flags,    PageId::Anodix,
    PageId::E_Aux,    PageId::E_OneWire, PageId::Aut_Voz};

// The dump over the open link into `model`: at most three attempts, each
// asking for it (the link sends the request up to four times) and taking the
// lines as they stream. An attempt fails, and the next one asks again, when
// the first frame is no dump line or the bare end marker, a line is
// refused, or bytes outside a frame (CR and LF aside) come while the dump
// streams (a line lost its "#"); silence or a damaged frame after an
// accepted line ends the read.
// True when the end marker came after accepted lines. `bar` (nullptr: none)
// follows the line numbers below its maximum.
bool ReadDump(Comms& comms, ConfigModel& model, QProgressBar* bar);

}  // namespace talvo
