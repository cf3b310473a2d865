#pragma once
// The shared state of one run, beside the configuration model: the activity
// flags that the pages, the link and the scheduler read and raise, and the
// action buffer of the action-list editor.
#include <QString>

#include "shell/actions.h"

namespace talvo {

struct AppState {
  bool ReadInProgress = false;  // a configuration read is filling the model
  bool TestRunning = false;     // a production test is using the link
  bool LiveViewActive = false;  // a real-time page is the page on show
  bool TerminalActive = false;  // the terminal page is the page on show
  bool CommsOpen = false;       // the link to the unit is open
  // Requests to the scheduler: set by a page, served and cleared by the
  // scheduler's next tick with the link open.
  bool SendAutVoz = false;  // upload the voice-call list (the voice page's "Escribir")
  bool SendFirmFlag = false;  // download the firmware (the firmware page's start)
  // The one list through which a page hands an action list to the editor and
  // takes it back.
  ActionList ActionBuffer{};
};

}  // namespace talvo
