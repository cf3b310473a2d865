/*
 * Turns sixteen tick boxes into the number whose bits they stand for. The constructor builds the
 * boxes, the result line and the two buttons; a click on CalcButton runs Calcular, which reads the
 * boxes into an array, lets BitMask add up their weights and writes the sum as text. Ticking alone
 * recalculates nothing, so a result stands until the next click.
 */
#include "pages/bus/ayuda_hex.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "pages/digital/fixed_dialog.h"
#include "platform/controls.h"
#include "platform/values.h"
#include "shell/lang.h"

namespace talvo {

// Bits 0, 2 and 15 give 1 + 4 + 32768 = 32773. The sum can reach 65535 and weight ends at 65536,
// both too large for int16_t.
int32_t BitMask(const std::array<bool, 16>& ticked) {
  int32_t sum = 0;
  int32_t weight = 1;
  for (bool on : ticked) {
    if (on) sum += weight;
    weight *= 2;
  }
  return sum;
}

AyudaHex::AyudaHex(const QString& iconPath, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AyudaHex"));
  setWindowTitle(T(QStringLiteral("Ayuda")));
  auto* grid = new QGridLayout(this);
  // Four columns of four: bits 0 to 3 down the first column.
  for (int i = 0; i < 16; ++i) {
    BitCheck[size_t(i)] =
        Named(new QCheckBox(QStringLiteral("Bit %1").arg(i), this), QStringLiteral("BitCheck%1").arg(i));
    // Bit 6 lands in row 2 of column 1.
    grid->addWidget(BitCheck[size_t(i)], i % 4, i / 4);
  }
  Resultado = Named(new QLineEdit(this), "Resultado");  // a text box the user may edit
  QFont big = Resultado->font();
  big.setPointSize(18);
  Resultado->setFont(big);
  grid->addWidget(Resultado, 4, 0, 1, 4);

  CalcButton = Named(new QPushButton(QStringLiteral("Calcular"), this), "CalcButton");
  CalcButton->setDefault(true);
  CancelButton = Named(new QPushButton(QStringLiteral("Salir"), this), "CancelButton");
  // Qt makes push buttons in a dialog auto-default, so Enter with the focus here would close the
  // window.
  CancelButton->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CalcButton);
  buttons->addWidget(CancelButton);
  grid->addLayout(buttons, 5, 0, 1, 4);
  connect(CalcButton, &QPushButton::clicked, this, &AyudaHex::Calcular);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::close);

  makeFixedDialog(*this, iconPath);
  // A tool window: no task bar entry of its own.
  setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
}

void AyudaHex::Calcular() {
  std::array<bool, 16> ticked{};
  for (int i = 0; i < 16; ++i) ticked[size_t(i)] = BitCheck[size_t(i)]->checkState() == Qt::Checked;
  Resultado->setText(numText(BitMask(ticked)));
}

}  // namespace talvo
