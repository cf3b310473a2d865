#pragma once
// A page's modeless helper window, one at a time: while it is open, asking
// for it again brings the same window forward, with what it shows unchanged;
// once closed, the next request makes a fresh one.
#include <QPointer>
#include <QWidget>

namespace talvo {

template <class Window, class Make>
void showModeless(QPointer<Window>& open, Make make) {
  if (open && open->isVisible()) {
    open->raise();
    open->activateWindow();
    return;
  }
  delete open.data();  // closed but not yet gone
  open = make();
  open->setAttribute(Qt::WA_DeleteOnClose);
  open->show();
}

}  // namespace talvo
