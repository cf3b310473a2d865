#pragma once
// What the main window asks of the general page, which the shell does not
// know: the general page implements this, and the window finds it through
// the page registry.
#include <QString>

namespace talvo {

class GeneralPageRole {
 public:
  virtual ~GeneralPageRole() = default;
  // What an open runs once the file has been read: the SMS-centre option of
  // the opened number, the first authorised number selected, the focus.
  virtual void AfterOpen() = 0;
  // The selected item of the port list ("COM 3"), "" without one; the exit
  // keeps its number.
  virtual QString SelectedPortItem() const = 0;
};

}  // namespace talvo
