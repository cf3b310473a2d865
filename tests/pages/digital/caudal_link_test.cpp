// The flow-meter page's totaliser against the simulated unit: the
// set-totaliser dialog over the link's guard, the page's count after it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "link/comms_totalisers.h"
#include "link/link_fixtures.h"
#include "pages/digital/caudal_page.h"
#include "pages/digital/named_child.h"
#include "pages/digital/set_total.h"
#include "platform/pumped_wait.h"
#include "support/qt_print.h"
#include "support/scripted_dialogs.h"

namespace talvo::test {
namespace {

class CaudalOnTheUnit : public SimPort {
 protected:
  void SetUp() override {
    SimPort::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(comms.StartComs(kPort, QString()));
    sim.device().counts = {"10", "11", "12", "13", "14", "15", "16", "17", "18"};
    ctx.totaliser = &link;
    page.initialise();
    page.ChangeIndex(2);
    sim.clearJournal();
  }
  static QString status(QDialog& d) { return child<QLabel>(d, "LabelEstado")->text(); }
  static QString shown(QDialog& d) { return child<QLabel>(d, "LabelPreValue")->text(); }

  ScriptedDialogs dialogs;
  CommsTotaliserLink link{comms};
  CaudalPage page{ctx};
};

TEST_F(CaudalOnTheUnit, ModificarReadsSetsAndReadsAgain) {
  EXPECT_EQ(page.TotalText->text(), " 0");  // nothing read yet
  dialogs.modalHandlers.push_back([](QDialog& d) {
    EXPECT_EQ(status(d), "Preparado");
    EXPECT_EQ(shown(d), " 12");
    child<QLineEdit>(d, "TextNew")->setText("500");
    child<QPushButton>(d, "OKButton")->click();
    // The read after the set waits for the set to release the line.
    pumpUntil(2000, [&] { return !dynamic_cast<SetTotal&>(d).waiting(); });
    EXPECT_EQ(status(d), "Ok");
    EXPECT_EQ(shown(d), " 500");
    child<QPushButton>(d, "CancelButton")->click();
    return d.result();
  });
  page.BotonModificar->click();
  EXPECT_EQ(page.TotalText->text(), " 500");
  EXPECT_EQ(sim.device().counts[2], "500");
  EXPECT_EQ(sim.requests("20"), 2);
  EXPECT_EQ(sim.requests("41"), 1);
}

TEST_F(CaudalOnTheUnit, ASetAskedForDuringAPollWaitsForItAndWorksWhenThePollEnds) {
  dialogs.modalHandlers.push_back([this](QDialog& d) {
    auto& dialog = dynamic_cast<SetTotal&>(d);
    {
      Comms::Hold poll = comms.tryAcquire();  // the scheduler holds the line
      EXPECT_TRUE(poll);
      child<QLineEdit>(d, "TextNew")->setText("-5");
      child<QPushButton>(d, "OKButton")->click();
      EXPECT_EQ(status(d), "Escribiendo...");
      EXPECT_EQ(sim.requests("41"), 0);  // held back, nothing interleaved
    }
    pumpUntil(2000, [&] { return !dialog.waiting(); });
    EXPECT_EQ(status(d), "Ok");
    child<QPushButton>(d, "CancelButton")->click();
    return d.result();
  });
  page.BotonModificar->click();
  EXPECT_EQ(sim.device().counts[2], "-5");
  EXPECT_EQ(page.TotalText->text(), "-5");
}

// "Salir" while the set waits behind a poll closes at once and the set is
// never sent; a second click on "Modificar" while the dialog is open opens
// no second one.
TEST_F(CaudalOnTheUnit, SalirBehindAPollClosesAtOnceAndSendsNothing) {
  dialogs.modalHandlers.push_back([this](QDialog& d) {
    pumpUntil(2000, [&] { return !dynamic_cast<SetTotal&>(d).waiting(); });
    sim.clearJournal();
    Comms::Hold poll = comms.tryAcquire();
    EXPECT_TRUE(poll);
    child<QLineEdit>(d, "TextNew")->setText("77");
    child<QPushButton>(d, "OKButton")->click();
    page.BotonModificar->click();  // the one dialog stays the one
    child<QPushButton>(d, "CancelButton")->click();
    EXPECT_FALSE(d.isVisible());
    return d.result();
  });
  page.BotonModificar->click();
  EXPECT_TRUE(dialogs.modalHandlers.empty());
  EXPECT_EQ(dialogs.modalTitles.size(), 1u);
  pumpFor(100);
  EXPECT_EQ(sim.requests("41"), 0);
  EXPECT_EQ(sim.device().counts[2], "12");
  EXPECT_EQ(page.TotalText->text(), " 12");
}

TEST_F(CaudalOnTheUnit, ALinkClosedSinceTheLastReadShowsThatCount) {
  dialogs.modalHandlers.push_back([](QDialog& d) {
    child<QPushButton>(d, "CancelButton")->click();
    return d.result();
  });
  page.BotonModificar->click();
  EXPECT_EQ(page.TotalText->text(), " 12");
  comms.CloseComs();
  sim.clearJournal();
  dialogs.messageAnswers.push_back(MsgResult::Ok);
  dialogs.modalHandlers.push_back([](QDialog& d) {
    EXPECT_EQ(status(d), "Sin comunicacion");
    EXPECT_EQ(shown(d), " 12");
    child<QLineEdit>(d, "TextNew")->setText("1");
    child<QPushButton>(d, "OKButton")->click();
    child<QPushButton>(d, "CancelButton")->click();
    return d.result();
  });
  page.BotonModificar->click();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "No hay comunicacion con el dispositivo");
  EXPECT_TRUE(sim.journal().empty());
  page.ChangeIndex(3);
  EXPECT_EQ(page.TotalText->text(), " 13");  // read with input 2's dialog
}

}  // namespace
}  // namespace talvo::test
