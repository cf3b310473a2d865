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
  // Requests to the scheduler, raised by the voice-call page's write and the
  // firmware page's start, cleared by the tick that serves them.
  bool SendAutVoz = false;
  bool SendFirmFlag = false;
  // The one list through which a page hands an action list to the editor and
  // takes it back.
  ActionList ActionBuffer{};
};

}  // namespace talvo
