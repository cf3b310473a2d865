#pragma once
// The page table: every page of the tool and how it is made, which the
// composition root hands the main window.
#include <vector>

#include "shell/page_registry.h"

namespace talvo {

// Every page of the tool, one entry per PageId.
std::vector<PageRegistration> StandardPages();

}  // namespace talvo
