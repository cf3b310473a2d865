#include "service/realtime_page.h"

#include <QCheckBox>
#include <QLabel>

#include "link/comms.h"
#include "shell/lang.h"

namespace talvo {

RealTimePage::RealTimePage(AppContext& ctx, QWidget* parent)
    : ShellPage(ctx, PageId::T_Real_Talvo, "Tiempo real", parent) {
  setFixedSize(kPageArea);
  Label3 = new QLabel(this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setTextFormat(Qt::PlainText);
  Label3->setGeometry(8, 60, 110, 20);
  for (int k = 0; k < kOutputBoxes; ++k) {
    auto* box = new QCheckBox(this);
    box->setObjectName(QStringLiteral("CheckCambiarEstado%1").arg(k));
    box->setGeometry(124 + k * 40, 60, 24, 20);
    CheckCambiarEstado[size_t(k)] = box;
  }
}

void RealTimePage::activated() {
  state().LiveViewActive = true;
  LoadText();
}

void RealTimePage::LoadText() {
  ShellPage::LoadText();
  Label3->setText(T(QStringLiteral("Cambiar estado")));
  for (int k = 0; k < kOutputBoxes; ++k)
    CheckCambiarEstado[size_t(k)]->setVisible(k < profile().OutputCount);
}

bool RealTimePage::outputRequested(int i) const {
  return i >= 0 && i < kOutputBoxes && CheckCambiarEstado[size_t(i)]->isChecked();
}

void RealTimePage::clearOutputRequest(int i) {
  if (i >= 0 && i < kOutputBoxes) CheckCambiarEstado[size_t(i)]->setChecked(false);
}

void RealTimePage::OutputChange(int16_t i) {
  Comms* comms = ctx().comms;
  if (!comms) return;
  const bool isOn = i >= 0 && i < 16 && (model().Live.OutputBits >> i & 1) != 0;
  comms->SetSingleOutput(i, !isOn);
}

}  // namespace talvo
