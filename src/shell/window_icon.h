#pragma once
// What the tool's windows share: the edition's icon, the fixed dialog frame.
#include <QString>
#include <Qt>

class QWidget;

namespace talvo {

// Makes the picture file `path` the window's icon. A missing or unreadable
// file is no error: the window keeps the default icon.
void SetWindowIconFrom(QWidget* window, const QString& path);

// A fixed dialog frame: caption and close box, no minimise or maximise box.
inline constexpr Qt::WindowFlags kFixedDialogFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

}  // namespace talvo
