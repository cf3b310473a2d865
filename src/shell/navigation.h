#pragma once
// The navigation tree's nodes, the key table that maps a clicked node to a
// page and its ChangeIndex argument, and the fixed page lists of start-up,
// navigation and exit.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "shell/config_page.h"
#include "shell/edition_profile.h"

namespace talvo {

struct TreeNode {
  QString key;
  QString parent;  // "" for the root
  QString text;
};

// The nodes in the order of adding, texts translated now where they are
// translated at all.
std::vector<TreeNode> BuildNodeTable(const EditionProfile& profile);

struct NavTarget {
  PageId page;
  std::optional<int16_t> index;  // the ChangeIndex argument; none: only shown
};

// The page of a node key, compared exactly; none for the root, the group
// nodes and unknown keys.
std::optional<NavTarget> LookUpNavKey(const QString& key);

// Hidden, in this order, at every navigation click.
const std::vector<PageId>& NavigationHideList();
// Start-up: Clear called on these, in this order.
const std::vector<PageId>& StartupClearList();
// Start-up: then these hidden, in this order.
const std::vector<PageId>& StartupHideList();
// Exit: the pages closed after the main window, in this order.
const std::vector<PageId>& ExitCloseList();

}  // namespace talvo
