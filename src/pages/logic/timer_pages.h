#pragma once
// The four timer pages: each shows a group of four timers of its kind, its
// ChangeIndex taking the first timer of the group (0, 4, 8 or 12).
#include "shell/page.h"

namespace talvo {

class TimerPage : public ShellConfigPage {
 public:
  TimerPage(AppContext& ctx, PageId id, const char* caption, QWidget* parent)
      : ShellConfigPage(ctx, id, IndexKind::Channel, caption, parent) {}
};

class CyclicTimerPage : public TimerPage {
 public:
  explicit CyclicTimerPage(AppContext& ctx, QWidget* parent = nullptr)
      : TimerPage(ctx, PageId::CTimer, "Configuracion temporizadores ciclicos", parent) {}
};

class WeeklyTimerPage : public TimerPage {
 public:
  explicit WeeklyTimerPage(AppContext& ctx, QWidget* parent = nullptr)
      : TimerPage(ctx, PageId::WTimer, "Configuracion temporizadores semanales", parent) {}
};

class MonthlyTimerPage : public TimerPage {
 public:
  explicit MonthlyTimerPage(AppContext& ctx, QWidget* parent = nullptr)
      : TimerPage(ctx, PageId::MTimer, "Configuracion temporizadores mensuales", parent) {}
};

class LongTimerPage : public TimerPage {
 public:
  explicit LongTimerPage(AppContext& ctx, QWidget* parent = nullptr)
      : TimerPage(ctx, PageId::LTimer, "Configuracion temporizadores largos", parent) {}
};

}  // namespace talvo
