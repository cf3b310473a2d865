#pragma once
// What every page, dialog and exchange of one run is given: the edition
// profile, the configuration model, the shared state and the page registry.
// Tests make a fresh one for each case.
#include <functional>

#include "model/model.h"
#include "shell/app_state.h"
#include "shell/config_page.h"
#include "shell/edition_profile.h"

namespace talvo {

class Comms;
class ConfigFileCommands;
class ConfigTransfer;
class ProbeIdLink;
class TotaliserLink;

struct AppContext {
  EditionProfile profile = EditionProfile::ThisEdition();
  ConfigModel model;
  AppState state;
  // Set by the main window for its lifetime.
  PageRegistry* pages = nullptr;
  // The link to the unit: made by main() for the run; tests make their own.
  Comms* comms = nullptr;
  // The unit's totaliser exchanges over that link, set with it (not owned);
  // the flow-meter page treats none as a closed link.
  TotaliserLink* totaliser = nullptr;
  // The 1-Wire identity read over that link, set with it (not owned); the
  // probe page treats none as a closed link.
  ProbeIdLink* probeId = nullptr;
  // The configuration transfer over the link (not owned); nullptr: the
  // scheduler's reads and writes report failure.
  ConfigTransfer* transfer = nullptr;
  // Enables or disables the navigation tree (the firmware download keeps other
  // pages from being shown). Does nothing without a main window.
  std::function<void(bool)> setNavigationEnabled = [](bool) {};
  // The main window's whole-file commands (open, save), set by it for its
  // lifetime.
  ConfigFileCommands* files = nullptr;
};

}  // namespace talvo
