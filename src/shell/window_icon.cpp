/*
 * Sets the icon once the reader recognises the file, so a bad path leaves the window alone.
 */
#include "shell/window_icon.h"

#include <QIcon>
#include <QImageReader>
#include <QWidget>

namespace talvo {

void SetWindowIconFrom(QWidget* window, const QString& path) {
  QImageReader reader(path);
  if (path.isEmpty() || !reader.canRead()) return;
  const QIcon icon(path);
  if (!icon.isNull()) window->setWindowIcon(icon);
}

}  // namespace talvo
