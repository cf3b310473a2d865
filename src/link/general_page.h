#pragma once
// The general settings page: the unit's general settings, the serial port
// list and the connection controls.
#include <QComboBox>

#include "shell/page.h"

namespace talvo {

class GeneralPage : public ShellConfigPage {
 public:
  explicit GeneralPage(AppContext& ctx, QWidget* parent = nullptr)
      : ShellConfigPage(ctx, PageId::General, IndexKind::SingleRecord,
                        "Configuracion de parametros generales", parent),
        Puerto(new QComboBox(this)) {
    Puerto->setObjectName(QStringLiteral("Puerto"));
    Puerto->setGeometry(8, 48, 120, 24);
  }

  // The page stores its controls on its own timer, not when it is left.
  void deactivated() override {}

  // The serial ports that could be opened, "COM 1" and so on; none selected
  // when no port was found.
  QComboBox* Puerto;
  // The selected item of the port list, "" without one.
  QString SelectedPortItem() const {
    return Puerto->currentIndex() < 0 ? QString() : Puerto->currentText();
  }
};

}  // namespace talvo
