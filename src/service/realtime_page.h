#pragma once
// The real-time view. While it is on show the scheduler reads live values and
// serves its output requests: a ticked "Cambiar estado" box asks for its
// output to be switched; the scheduler switches it and unticks the box.
#include <array>
#include <cstdint>

#include "link/scheduler_services.h"
#include "shell/page.h"

class QCheckBox;
class QLabel;

namespace talvo {

class RealTimePage : public ShellPage, public LiveView {
  Q_OBJECT

 public:
  static constexpr int kOutputBoxes = 4;

  explicit RealTimePage(AppContext& ctx, QWidget* parent = nullptr);

  void activated() override;
  void deactivated() override { state().LiveViewActive = false; }
  // The caption, the box label, and the boxes of outputs the edition lacks
  // hidden.
  void LoadText();

  // ---- LiveView
  bool outputRequested(int i) const override;
  void clearOutputRequest(int i) override;
  // On when bit `i` of the last read output mask is clear, off when it is
  // set; the reply is not looked at.
  void OutputChange(int16_t i) override;

  // The request boxes, box k under output k; no handler of their own.
  std::array<QCheckBox*, kOutputBoxes> CheckCambiarEstado{};
  QLabel* Label3;  // "Cambiar estado"

 protected:
  void loadStep() override { LoadText(); }
};

}  // namespace talvo
