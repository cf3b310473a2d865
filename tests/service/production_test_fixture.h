#pragma once
// The production test pages against the simulated unit: the page registry
// with the general page (its scheduler driven by calling its tick), the link
// opened through the general page's button, the waits of a run shortened,
// the serial counter in a temporary settings store and "now" fixed.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <memory>

#include "app/page_table.h"
#include "link/general_page.h"
#include "link/link_fixtures.h"
#include "platform/clock.h"
#include "platform/serial_port.h"
#include "service/production_test.h"
#include "service/test_records.h"
#include "support/scripted_dialogs.h"
#include "support/temp_lang.h"
#include "support/temp_settings.h"

namespace talvo::test {

// The verdicts.
inline constexpr char kPassed[] = "Control de calidad superado con exito";
inline constexpr char kFailed[] = "Control de calidad NO SUPERADO";

class ProductionTestFixture : public SimPort {
 protected:
  ProductionTestFixture() {
    ctx.comms = &comms;
    setToday(QDate(2024, 3, 5));
  }
  ~ProductionTestFixture() override { Clock::setFixed(std::nullopt); }

  // The PC's date, and the unit's clock with it (so no clock question).
  void setToday(const QDate& date) {
    sim.device().clock = QDateTime(date, QTime(14, 7, 9));
    Clock::setFixed(sim.device().clock);
  }
  sim::SimTestBench& bench() { return sim.device().testBench; }
  void setUnitSerial(const QByteArray& serial) { sim::SetInfo(sim.device(), "SERIAL", serial); }

  GeneralPage& general() {
    if (!general_) {
      pages_ = std::make_unique<Pages>(ctx, &clientArea_, StandardPages());
      ctx.pages = pages_.get();
      general_ = dynamic_cast<GeneralPage*>(pages_->page(PageId::General));
      general_->TimerComms->stop();
      general_->Puerto->setCurrentIndex(general_->Puerto->findText(portItemText(kPort)));
    }
    return *general_;
  }
  template <typename P>
  P& page(PageId id) {
    general();
    auto* p = dynamic_cast<P*>(pages_->page(id));
    p->Timer1->stop();
    TestTiming t;
    t.replyMs = 200;
    t.settleMs = 0;
    t.gsmPollMs = 1;
    t.startMs = 1;
    p->setTiming(t);
    return *p;
  }
  void tick() { general().TimerComms_Timer(); }
  // Opens the link; after a run, the tick that closes it first.
  void connect() {
    if (general().StartStopRequest()) tick();
    general().IniCom_Click();
    tick();
    ASSERT_TRUE(ctx.state.CommsOpen);
    sim.clearJournal();
  }
  // The page's timer ticks and "Iniciar Test" is clicked.
  void run(ProductionTestPage& p) {
    p.Timer1_Timer();
    ASSERT_TRUE(p.Command1->isEnabled());
    dialogs.messages.clear();
    p.Command1->click();
  }
  QStringList messages() const {
    QStringList out;
    for (const auto& m : dialogs.messages) out << m.text;
    return out;
  }
  // The bodies of the frames the unit received with `code`, without it.
  QList<QByteArray> received(const QByteArray& code) const {
    QList<QByteArray> out;
    for (const auto& r : sim.journal())
      if (r.code() == code) out << r.body.mid(2);
    return out;
  }
  int count(const QByteArray& code) const { return int(received(code).size()); }
  // From now on the unit answers its next test command and then nothing
  // more, until the connection returned is undone.
  QMetaObject::Connection silentAfterFirstTestCommand() {
    auto answered = std::make_shared<bool>(false);
    return QObject::connect(&sim, &sim::SimUnit::frameReceived, [this, answered](const sim::Received& r) {
      if (*answered) sim.faults(r.code()).dropFirst = 1;
      if (r.code() == "41") *answered = true;
    });
  }
  // The per-user store of the serial counter cannot be written: its folder's
  // place is taken by a plain file (a mode bit would not stop root).
  void counterStoreUnwritable() {
    QFile blocker(settings.folder() + QStringLiteral("/TestTalvo"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  }

  TempLang lang;
  TempSettings settings;
  ScriptedDialogs dialogs;

 private:
  QWidget clientArea_;
  std::unique_ptr<Pages> pages_;
  GeneralPage* general_ = nullptr;
};

}  // namespace talvo::test
