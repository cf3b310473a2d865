#pragma once
// The four-timer view that the cyclic, weekly, monthly and long timer pages
// share: a title, and four frames in two rows of two, frame i showing timer
// PageBase + i of the page's sixteen. Each frame has the enable box
// "Habilitar temporiz.", a frame of time settings the page fills, and
// "Acciones a ejecutar" with "Editar", which edits the timer's action list
// at once. The base carries the load step, LoadData and StoreData of the
// enable boxes, Clear, the file sections (the records' own), the action
// exchange and the one-second check; a page adds its own controls per frame
// through the hooks below. TimerPageOf binds the hooks that only need the
// record array.
#include <QString>
#include <array>

#include "model/logic_records.h"
#include "shell/page.h"

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace talvo {

// The controls every frame has, and where a page puts its own.
struct TimerFrame {
  QGroupBox* FrameTimer{};
  QVBoxLayout* body{};  // top, FrameHorario, lower
  QCheckBox* TimerHabil{};
  QHBoxLayout* top{};  // TimerHabil, then what the page adds on its right
  QGroupBox* FrameHorario{};
  QGridLayout* horario{};  // FrameHorario's grid
  QHBoxLayout* lower{};    // FrameAcciones; a page may insert a frame before it
  QGroupBox* FrameAcciones{};
  QPushButton* BotonEditar{};
};

class TimerPage : public ConfigPageBase {
  Q_OBJECT
 public:
  static constexpr int kFrames = 4;

  // ConfigPage; ChangeIndex is ConfigPageBase's (store, PageBase, load step).
  void LoadText() override;
  void Clear() override;
  void LoadData() override;
  void SaveConf() override;
  void RestoreConf() override;

  // The first timer shown (0, 4, 8 or 12).
  int16_t PageBase() const { return ChannelIndex(); }
  // One tick of the one-second check (pages with a period box).
  void tick();
  // The enabling rule of frame i, as a click on its enable box runs it.
  virtual void applyEnablingRule(int i) = 0;

  const TimerFrame& frameAt(int i) const { return frames_[i]; }
  QLabel* title() const;

 protected:
  // titleText with its trailing blank; horarioText the caption of the
  // frames of time settings.
  TimerPage(AppContext& ctx, PageId id, const char* titleText, const char* horarioText,
            QWidget* parent);

  void loadStep() override;
  void StoreData() override;

  // The record array's part.
  virtual int16_t& enabledOf(int timer) = 0;
  virtual ActionList& actionsOf(int timer) = 0;
  virtual void clearTimers() = 0;
  virtual void saveTimer(int n) = 0;
  virtual void restoreTimer(int n) = 0;
  // The page's own controls of frame i for timer `timer`.
  virtual void loadFrame(int i, int timer) = 0;
  virtual void storeFrame(int i, int timer) = 0;
  // The page's own captions of frame i.
  virtual void loadOwnText(int i) = 0;
  // Optional.
  virtual void fillOwnLists() {}  // the load step's first step
  virtual void checkOwn() {}      // the one-second check of the page's boxes
  bool checkOnStore = false;      // StoreData ends with checkOwn
  // Starts the one-second check, from creation to the end.
  void startChecking();

  TimerFrame& frame(int i) { return frames_[i]; }
  // The timer frame i shows; false beyond timer 15.
  bool shows(int i) const { return PageBase() + i >= 0 && PageBase() + i < kTimersUsed; }

 private:
  void editActions(int i);

  PageCaption caption_;
  QString titleText_;
  QString horarioText_;
  std::array<TimerFrame, kFrames> frames_{};
  QTimer* timer_{};
};

// The hooks that need only the record array `timers` of the model.
template <class Timer>
class TimerPageOf : public TimerPage {
 protected:
  using Timers = std::array<Timer, kTimerEntries>;
  TimerPageOf(AppContext& ctx, PageId id, Timers ConfigModel::*timers, const char* titleText,
              const char* horarioText, QWidget* parent)
      : TimerPage(ctx, id, titleText, horarioText, parent), timers_(timers) {}

  Timers& timers() const { return model().*timers_; }

  int16_t& enabledOf(int timer) override { return timers()[timer].Enabled; }
  ActionList& actionsOf(int timer) override { return timers()[timer].Actions; }
  void clearTimers() override { ClearTimers(timers()); }
  void saveTimer(int n) override { timers()[n].SaveSection(n); }
  void restoreTimer(int n) override { timers()[n].RestoreSection(n); }
  void loadFrame(int i, int timer) override { loadOwn(i, timers()[timer]); }
  void storeFrame(int i, int timer) override { storeOwn(i, timers()[timer]); }

  virtual void loadOwn(int i, const Timer& t) = 0;
  virtual void storeOwn(int i, Timer& t) = 0;

 private:
  Timers ConfigModel::*timers_;
};

// Enables or disables each control.
void setControlsEnabled(std::initializer_list<QWidget*> controls, bool on);

}  // namespace talvo
