/*
 * Gives a dialog its fixed frame and optional icon, and makes aligned plain-text labels.
 */
#include "pages/digital/fixed_dialog.h"

#include <QDialog>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLayout>

#include "platform/controls.h"

namespace talvo {

void makeFixedDialog(QDialog& dialog, const QString& iconPath) {
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  // Install the layout before this call: it is the layout that pins the window to its size hint,
  // and without one no constraint is set.
  if (dialog.layout()) dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
  if (!iconPath.isEmpty() && QFileInfo(iconPath).isFile()) dialog.setWindowIcon(QIcon(iconPath));
}

QLabel* plainLabel(const QString& name, QWidget* parent, Qt::Alignment align) {
  QLabel* label = PlainLabel(parent, name);
  label->setAlignment(align);
  return label;
}

}  // namespace talvo
