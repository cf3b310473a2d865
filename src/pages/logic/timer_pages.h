#pragma once
// The four timer pages on the shared four-timer view: cyclic (CTimer),
// weekly (WTimer), monthly (MTimer) and long (LTimer). Each adds its own
// controls to the four frames; element i of each array lies in frame i.
#include <array>
#include <memory>

#include "pages/digital/schedule_controls.h"
#include "pages/logic/timer_view.h"

class QComboBox;
class QLineEdit;
class QTimeEdit;

namespace talvo {

// Cyclic timers: enabling flag, time window with "Siempre" and the seven
// days, period in seconds.
class CyclicTimerPage : public TimerPageOf<CyclicTimer> {
  Q_OBJECT
 public:
  explicit CyclicTimerPage(AppContext& ctx, QWidget* parent = nullptr);
  ~CyclicTimerPage() override;

  void applyEnablingRule(int i) override;
  // "Siempre" greys the window of frame i; a disabled timer keeps its
  // window greyed whatever "Siempre" shows.
  void applyWindowRule(int i);

  struct Controls {
    QLabel* LabelFlag{};
    QComboBox* FlagCombo{};
    QLabel* LabelTrue{};
    QCheckBox* HorarioHabil{};
    QLabel* Label5{};
    QTimeEdit* HoraInicio{};
    QLabel* Label6{};
    QTimeEdit* HoraFinal{};
    std::unique_ptr<WeekDayRow> week;
    QGroupBox* FramePeriodo{};
    QLineEdit* Period{};
    QLabel* LabelSeg{};
  };
  std::array<Controls, kFrames> own;

  static constexpr int kPeriodLimit = 10;

 protected:
  void fillOwnLists() override;
  void loadOwnText(int i) override;
  void loadOwn(int i, const CyclicTimer& t) override;
  void storeOwn(int i, CyclicTimer& t) override;
  void checkOwn() override;
};

// Weekly timers: time of day and the seven days.
class WeeklyTimerPage : public TimerPageOf<WeeklyTimer> {
  Q_OBJECT
 public:
  explicit WeeklyTimerPage(AppContext& ctx, QWidget* parent = nullptr);
  ~WeeklyTimerPage() override;

  void applyEnablingRule(int i) override;

  struct Controls {
    QLabel* Label5{};
    QTimeEdit* HoraInicio{};
    std::unique_ptr<WeekDayRow> week;
  };
  std::array<Controls, kFrames> own;

 protected:
  void loadOwnText(int i) override;
  void loadOwn(int i, const WeeklyTimer& t) override;
  void storeOwn(int i, WeeklyTimer& t) override;
};

// Monthly timers: time of day, the days 1 to 31 and "Ultimo del mes".
class MonthlyTimerPage : public TimerPageOf<MonthlyTimer> {
  Q_OBJECT
 public:
  explicit MonthlyTimerPage(AppContext& ctx, QWidget* parent = nullptr);

  void applyEnablingRule(int i) override;
  // The 32 bits of a mask, bit 0 first (see the records' Dec2Bin).
  static QString Dec2Bin(double n) { return talvo::Dec2Bin(n); }
  // The mask of frame i's ticked boxes: 2^(k-1) for day box k (1..32).
  double ChecksToMonth(int i) const;
  void MonthToChecks(double mask, int i);

  struct Controls {
    QLabel* Label5{};
    QTimeEdit* HoraInicio{};
    std::array<QCheckBox*, 32> Days{};  // Check1 .. Check31, Check32 "Ultimo del mes"
  };
  std::array<Controls, kFrames> own;

 protected:
  void loadOwnText(int i) override;
  void loadOwn(int i, const MonthlyTimer& t) override;
  void storeOwn(int i, MonthlyTimer& t) override;
};

// Long timers: period in days.
class LongTimerPage : public TimerPageOf<LongTimer> {
  Q_OBJECT
 public:
  explicit LongTimerPage(AppContext& ctx, QWidget* parent = nullptr);

  void applyEnablingRule(int i) override;

  struct Controls {
    QLabel* LabelCada{};
    QLineEdit* Period{};
    QLabel* LabelDias{};
  };
  std::array<Controls, kFrames> own;

  static constexpr int kPeriodLimit = 4;

 protected:
  void loadOwnText(int i) override;
  void loadOwn(int i, const LongTimer& t) override;
  void storeOwn(int i, LongTimer& t) override;
  void checkOwn() override;
};

}  // namespace talvo
