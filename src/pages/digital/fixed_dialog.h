#pragma once
// What the small dialogs of the digital and pulse input pages share: a fixed
// dialog window with the edition's icon, and plain-text labels.
#include <QString>
#include <Qt>

class QDialog;
class QLabel;
class QWidget;

namespace talvo {

// A fixed-size dialog frame without minimise and maximise buttons, sized to
// its layout; the icon from `iconPath` when that file exists.
void makeFixedDialog(QDialog& dialog, const QString& iconPath);

// A label that shows its text as plain text (translations come from a file).
QLabel* plainLabel(const QString& name, QWidget* parent,
                   Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter);

}  // namespace talvo
