#pragma once
// The bit-mask calculator AyudaHex: the user ticks bits 0 to 15 and
// "Calcular" shows the mask they make. It only shows the number; the user
// types it into the MODBUS page's mask box. The MODBUS page shows it as a
// modeless window without an owner and without a task bar entry, one at a
// time; "Salir" or the close box ends it, and the next opening starts with
// every box clear and an empty result.
#include <QDialog>
#include <array>
#include <cstdint>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace talvo {

// The mask of the ticked bits (bit i weighs 2^i): 0 to 65535.
int32_t BitMask(const std::array<bool, 16>& ticked);

class AyudaHex : public QDialog {
  Q_OBJECT
 public:
  // `iconPath` is the edition's icon file ("" or a missing file: no icon).
  explicit AyudaHex(const QString& iconPath = QString(), QWidget* parent = nullptr);

  // The click of "Calcular": the mask of the boxes ticked now (a grey box
  // does not count) into the result box, in the number-to-text form
  // (" 65535").
  void Calcular();

  std::array<QCheckBox*, 16> BitCheck{};
  QLineEdit* Resultado{};
  QPushButton* CalcButton{};
  QPushButton* CancelButton{};
};

}  // namespace talvo
