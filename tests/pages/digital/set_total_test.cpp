/*
 * Drives the set-totaliser dialog against an in-memory link whose queue the tests can run by hand,
 * so the states between asking and answering can be looked at. Opening with the link open asks for
 * a read of the counts. A press checks the text and queues a set, whose end is followed by another
 * read, while the status line keeps the outcome of the set. Tests leave the link's immediate mode
 * off to inspect a waiting dialog, and turn it on when exchanges should finish within the call.
 */
#include "pages/digital/set_total.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QKeyEvent>
#include <memory>

#include "pages/digital/fake_totaliser_link.h"
#include "pages/digital/named_child.h"
#include "platform/values.h"
#include "support/qt_print.h"
#include "support/scripted_dialogs.h"

namespace talvo {
namespace {

const QString kModel = QStringLiteral("KTV640");

using test::child;

class SetTotalTest : public testing::Test {
 protected:
  SetTotalTest() {
    link.unitCounts = {10, 11, 1234, 13, 14, 15, 16, 17, 18};
    // Differs from the unit's 1234 on purpose: a dialog showing 7 has the count held before, one
    // showing 1234 has had a successful read.
    link.totals[2] = 7;  // read before
  }
  // A dialog for pulse input 2, as the flow-meter page opens it.
  std::unique_ptr<SetTotal> openDialog(int16_t index = 2) {
    auto d = std::make_unique<SetTotal>(link, kModel);
    // With the link open, the first read has been asked for by the time this returns; it stays
    // queued unless the link is immediate.
    d->SetIndex(index);
    return d;
  }
  static QString status(SetTotal& d) { return child<QLabel>(d, "LabelEstado")->text(); }
  static QString shown(SetTotal& d) { return child<QLabel>(d, "LabelPreValue")->text(); }
  static void press(SetTotal& d, const QString& text) {
    child<QLineEdit>(d, "TextNew")->setText(text);
    // A click on a disabled button does nothing in Qt, so a press while the dialog waits changes
    // the text and no more.
    child<QPushButton>(d, "OKButton")->click();
  }
  // Keeps the outgoing lines of the journal; replies start with "< " and drop out.
  QStringList sent() const { return link.journal.filter(QStringLiteral("> ")); }

  test::ScriptedDialogs seam;
  test::FakeTotaliserLink link;
};

TEST_F(SetTotalTest, LoadsItsCaptionsThroughTheTable) {
  link.open = false;
  auto d = openDialog();
  EXPECT_EQ(d->windowTitle(), "Introduzca el nuevo valor");
  EXPECT_EQ(child<QLabel>(*d, "LabelActual")->text(), "Valor actual:");
  EXPECT_EQ(child<QLabel>(*d, "LabelNuevo")->text(), "Nuevo valor:");
  EXPECT_EQ(child<QPushButton>(*d, "OKButton")->text(), "Actualizar");
  EXPECT_EQ(child<QPushButton>(*d, "CancelButton")->text(), "Salir");
  EXPECT_EQ(child<QLineEdit>(*d, "TextNew")->text(), "");
  EXPECT_FALSE(d->windowFlags() & Qt::WindowMinimizeButtonHint);
}

TEST_F(SetTotalTest, WithTheLinkClosedItShowsTheCountLastReadAndSendsNothing) {
  link.open = false;
  auto d = openDialog();
  EXPECT_EQ(status(*d), "Sin comunicacion");
  EXPECT_EQ(shown(*d), " 7");
  // Only index 2 was given a held count, so index 5 falls back to the 0 the array started with.
  d->SetIndex(5);
  EXPECT_EQ(shown(*d), " 0");  // never read

  press(*d, "5");
  ASSERT_EQ(seam.messages.size(), 1u);
  EXPECT_EQ(seam.messages[0].text, "No hay comunicacion con el dispositivo");
  EXPECT_EQ(seam.messages[0].title, kModel);
  EXPECT_EQ(seam.messages[0].buttons, MsgButtons::Ok);
  EXPECT_EQ(status(*d), "Sin comunicacion");
  EXPECT_TRUE(link.journal.isEmpty());
}

TEST_F(SetTotalTest, WithTheLinkOpenItReadsTheCountsAfresh) {
  auto d = openDialog();
  EXPECT_EQ(status(*d), "Actualizando...");
  EXPECT_TRUE(d->waiting());
  EXPECT_FALSE(child<QPushButton>(*d, "OKButton")->isEnabled());
  EXPECT_EQ(shown(*d), " 7");
  // The guard is free, but the read has waited for this call, which is why the waiting state above
  // could be checked.
  link.runQueued();
  EXPECT_EQ(status(*d), "Preparado");
  EXPECT_EQ(shown(*d), " 1234");
  EXPECT_FALSE(d->waiting());
  EXPECT_TRUE(child<QPushButton>(*d, "OKButton")->isEnabled());
  EXPECT_EQ(link.journal, (QStringList{"> #20", "< #DF"}));
}

TEST_F(SetTotalTest, AFailedReadAtLoadStillSaysReadyAndKeepsTheCount) {
  // The fake then ends the read with false and leaves its held totals alone, so the 7 stays on
  // show.
  link.readAnswers = false;
  auto d = openDialog();
  link.runQueued();
  EXPECT_EQ(status(*d), "Preparado");
  EXPECT_EQ(shown(*d), " 7");
  EXPECT_TRUE(seam.messages.empty());
}

TEST_F(SetTotalTest, ASetSendsTheCountReadsAgainAndShowsTheOutcome) {
  struct Case {
    const char* name;
    test::FakeTotaliserLink::Answer answer;
    bool reread;
    const char* status;
    const char* shown;
    const char* reply;
  } const cases[] = {
      {"accepted", test::FakeTotaliserLink::Answer::Accept, true, "Ok", " 500", "< #BE1"},
      {"refused", test::FakeTotaliserLink::Answer::Refuse, true, "Error!", " 1234", "< #BE0"},
      {"no answer", test::FakeTotaliserLink::Answer::Silence, true, "Error!", " 1234", "< "},
      {"accepted, re-read failed", test::FakeTotaliserLink::Answer::Accept, false, "Ok",
       " 1234", "< #BE1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh link for each row, since an accepted set leaves 500 in the unit. The dialog of the
    // row before is already destroyed, so nothing is using the link when it is replaced.
    link = test::FakeTotaliserLink();
    link.unitCounts[2] = 1234;
    auto d = openDialog();
    link.runQueued();
    link.journal.clear();
    link.setAnswer = c.answer;
    // Both answers are changed only after the load's read has brought in 1234. In the last row the
    // unit takes 500 but the re-read fails, so the dialog says "Ok" and still shows 1234: the
    // status follows the set, the count follows the read.
    link.readAnswers = c.reread;

    press(*d, "500");
    EXPECT_EQ(status(*d), "Escribiendo...");
    EXPECT_TRUE(d->waiting());
    // One call covers both exchanges: the end of the set queues the read, and the loop goes on
    // until the queue is empty.
    link.runQueued();
    EXPECT_EQ(status(*d), QString::fromLatin1(c.status));
    EXPECT_EQ(shown(*d), QString::fromLatin1(c.shown));
    EXPECT_EQ(link.journal, (QStringList{"> #41CNT2=500", QString::fromLatin1(c.reply), "> #20",
                                         c.reread ? "< #DF" : "< "}));
    EXPECT_EQ(child<QLineEdit>(*d, "TextNew")->text(), "500");  // kept for another set
    EXPECT_TRUE(child<QPushButton>(*d, "OKButton")->isEnabled());
    EXPECT_TRUE(seam.messages.empty());
  }
}

TEST_F(SetTotalTest, TheNewValueIsCheckedBeforeAnythingIsSent) {
  struct Case {
    const char* text;
    const char* sent;     // nullptr: nothing sent
    const char* message;  // nullptr: no message
  } const cases[] = {
      {"12.5", nullptr, "Escriba un valor numerico valido"},
      {"1,5", nullptr, "Escriba un valor numerico valido"},
      {"", nullptr, "Escriba un valor numerico valido"},
      {"abc", nullptr, "Escriba un valor numerico valido"},
      {"1e400", nullptr, "Escriba un valor numerico valido"},
      {"-5", "> #41CNT2=-5", nullptr},
      {"1e3", "> #41CNT2=1000", nullptr},
      {" 7", "> #41CNT2=7", nullptr},
      {"25e-1", "> #41CNT2=2", nullptr},  // halves to even
      {"&HFF", "> #41CNT2=255", nullptr},
      {"2147483647", "> #41CNT2=2147483647", nullptr},
      {"-2147483648", "> #41CNT2=-2147483648", nullptr},
      {"99999999999", nullptr, "El valor debe estar entre -2147483648 y 2147483647"},
      {"2147483648", nullptr, "El valor debe estar entre -2147483648 y 2147483647"},
      {"-2147483649", nullptr, "El valor debe estar entre -2147483648 y 2147483647"},
      {"1e10", nullptr, "El valor debe estar entre -2147483648 y 2147483647"},
  };
  // Each press then finishes its set and re-read before the next row, so the button is enabled
  // again and the journal holds that row alone.
  link.immediate = true;
  auto d = openDialog();
  // Two refusals are told apart: a text that is no whole count, or that overflows a double such as
  // 1e400, is not a valid number, while 1e10 is a number outside the 32-bit range. Both limits are
  // accepted and the values one beyond them are not.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    link.journal.clear();
    seam.messages.clear();
    press(*d, QString::fromLatin1(c.text));
    if (c.sent) {
      EXPECT_EQ(sent(), (QStringList{QString::fromLatin1(c.sent), "> #20"}));
      EXPECT_TRUE(seam.messages.empty());
    } else {
      EXPECT_TRUE(link.journal.isEmpty());
      ASSERT_EQ(seam.messages.size(), 1u);
      EXPECT_EQ(seam.messages[0].text, QString::fromLatin1(c.message));
      EXPECT_EQ(seam.messages[0].title, kModel);
      EXPECT_EQ(seam.messages[0].buttons, MsgButtons::Ok);
    }
  }
  // An invalid value gives its message even with the link closed.
  link.open = false;
  seam.messages.clear();
  press(*d, "99999999999");
  ASSERT_EQ(seam.messages.size(), 1u);
  EXPECT_EQ(seam.messages[0].text, "El valor debe estar entre -2147483648 y 2147483647");
}

TEST_F(SetTotalTest, ASetAskedDuringAPollWaitsForItAndNeverInterleaves) {
  link.immediate = true;
  auto d = openDialog();
  ASSERT_EQ(status(*d), "Preparado");
  link.journal.clear();

  // The guard outranks immediate mode: the set below is queued and stays there while the poll is
  // held.
  link.beginPoll();  // the scheduler's exchange, its reply delayed
  press(*d, "500");
  EXPECT_EQ(status(*d), "Escribiendo...");
  EXPECT_TRUE(d->waiting());
  EXPECT_FALSE(child<QPushButton>(*d, "OKButton")->isEnabled());
  EXPECT_EQ(link.journal, QStringList{"> poll"});  // nothing sent yet
  // The box now reads 600, yet 500 goes out later, so the value sent is the one taken at the first
  // press.
  press(*d, "600");  // a second press while waiting asks for nothing more
  EXPECT_EQ(link.queued(), 1u);

  // Frees the guard and, as the link is immediate, runs the set and its re-read before returning.
  link.endPoll();
  EXPECT_EQ(link.journal,
            (QStringList{"> poll", "< poll", "> #41CNT2=500", "< #BE1", "> #20", "< #DF"}));
  EXPECT_EQ(status(*d), "Ok");
  EXPECT_EQ(shown(*d), " 500");
  EXPECT_FALSE(d->waiting());
}

TEST_F(SetTotalTest, PressingTwiceSendsTheSetTwice) {
  link.immediate = true;
  auto d = openDialog();
  link.journal.clear();
  press(*d, "500");
  // The count already is 500 by now, but the dialog does not skip a set that would change nothing.
  press(*d, "500");
  EXPECT_EQ(sent(), (QStringList{"> #41CNT2=500", "> #20", "> #41CNT2=500", "> #20"}));
}

TEST_F(SetTotalTest, ALinkClosedBeforeTheSetsTurnSendsNothingAndShowsError) {
  auto d = openDialog();
  link.runQueued();
  link.journal.clear();
  press(*d, "500");
  // Closed after the press, so the set is already queued. At its turn the fake reports failure
  // without writing to the journal, and the count from the load stays on show.
  link.open = false;
  link.runQueued();
  EXPECT_EQ(status(*d), "Error!");
  EXPECT_EQ(shown(*d), " 1234");
  EXPECT_TRUE(link.journal.isEmpty());
  EXPECT_FALSE(d->waiting());
}

// "Salir", Esc and the close box close the dialog at once, whatever waits:
// what is still queued for it is dropped, and nothing that ends later
// touches it.
TEST_F(SetTotalTest, ACloseTakesEffectAtOnceAndDropsWhatIsQueued) {
  auto d = openDialog();  // its first read queued behind a poll
  // Neither Accepted nor Rejected has this value, so the check below proves that the signal came.
  int finished = -1;
  QObject::connect(d.get(), &QDialog::finished, [&](int r) { finished = r; });
  child<QPushButton>(*d, "CancelButton")->click();
  EXPECT_EQ(finished, int(QDialog::Rejected));
  // The closed dialog no longer wants its read, so the link discards it without calling back; that
  // is why the status stays at "Actualizando...".
  link.runQueued();
  EXPECT_TRUE(link.journal.isEmpty());  // the read was dropped
  EXPECT_EQ(shown(*d), " 7");
  EXPECT_EQ(status(*d), "Actualizando...");

  // A set queued when Esc is pressed is never sent.
  auto esc = openDialog();
  link.runQueued();
  link.journal.clear();
  // Shown first, or the check that Esc hides it would pass without Esc doing anything.
  esc->show();
  press(*esc, "500");
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(esc.get(), &escape);
  EXPECT_FALSE(esc->isVisible());
  link.runQueued();
  EXPECT_TRUE(link.journal.isEmpty());
  EXPECT_EQ(link.unitCounts[2], 1234);

  // The close box while the set runs and the unit keeps silent: closed at
  // once; the exchange ends later without touching the dialog.
  auto box = openDialog();
  link.runQueued();
  link.journal.clear();
  box->show();
  link.setAnswer = test::FakeTotaliserLink::Answer::Silence;
  bool closedDuringTheSet = false;
  link.immediate = true;
  // The fake calls this after the set is written to the journal and before its answer, so the
  // dialog is closed in the middle of its own exchange. The flag also proves that this moment was
  // reached.
  link.onExchange = [&] {
    if (closedDuringTheSet) return;
    closedDuringTheSet = true;
    EXPECT_TRUE(box->close());
    EXPECT_FALSE(box->isVisible());
  };
  press(*box, "9");
  EXPECT_TRUE(closedDuringTheSet);
  EXPECT_EQ(sent(), QStringList{"> #41CNT2=9"});  // the read after it dropped
  // The failed answer does come back after the close; a dialog that still took it would say
  // "Error!" here.
  EXPECT_EQ(status(*box), "Escribiendo...");
}

TEST_F(SetTotalTest, ADialogDiscardedWhileItsExchangeIsQueuedIsNotTouchedAfterwards) {
  auto d = openDialog();
  // Destroys the dialog while the link still holds its callbacks, so the link must be able to ask
  // whether the read is wanted without reaching the dead dialog.
  d.reset();
  link.runQueued();  // the read has no dialog to go to: dropped
  EXPECT_TRUE(link.journal.isEmpty());
  // Had the read run, the held total would now be the unit's 1234.
  EXPECT_EQ(link.total(2), 7);
}

TEST_F(SetTotalTest, OpensModallyThroughTheSeamForThePagesInput) {
  // Plays the user while open() is still running: it lets the load's read through, sets 500, runs
  // the set with its re-read, and leaves by "Salir".
  seam.modalHandlers.push_back([this](QDialog& dialog) {
    auto& d = static_cast<SetTotal&>(dialog);
    EXPECT_EQ(d.channelIndex(), 2);
    EXPECT_TRUE(d.testAttribute(Qt::WA_DeleteOnClose));
    link.runQueued();
    EXPECT_EQ(shown(d), " 1234");
    press(d, "500");
    link.runQueued();
    EXPECT_EQ(shown(d), " 500");
    child<QPushButton>(d, "CancelButton")->click();
    return d.result();
  });
  int closed = 0;
  QPointer<SetTotal> d = SetTotal::open(link, 2, kModel, QString(), nullptr, [&] { ++closed; });
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(seam.modalTitles, std::vector<QString>{"Introduzca el nuevo valor"});
  EXPECT_EQ(numText(link.total(2)), " 500");  // the page's totaliser after the close
  // A dialog with WA_DeleteOnClose is deleted through a posted event, and no event loop runs here,
  // so the deletion is delivered by hand before the pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(d.isNull());
}

// The Qt seam shows the dialog and returns at once: a dialog opened while
// another exchange holds the link gets its read when that exchange ends.
TEST_F(SetTotalTest, OpenedDuringAPollItReturnsAtOnceAndReadsWhenThePollEnds) {
  QtDialogs qt;
  setDialogs(&qt);
  link.beginPoll();
  QPointer<SetTotal> d = SetTotal::open(link, 2, kModel, QString());
  ASSERT_FALSE(d.isNull());
  EXPECT_TRUE(d->isVisible());
  EXPECT_TRUE(d->isModal());
  EXPECT_EQ(status(*d), "Actualizando...");
  // The fake runs its queue at the end of a poll only in immediate mode; without this the read
  // would go on waiting.
  link.immediate = true;
  link.endPoll();
  EXPECT_EQ(status(*d), "Preparado");
  EXPECT_EQ(shown(*d), " 1234");
  d->reject();
  // Puts the fixture's dialogs back before the local ones go out of scope, so that no pointer to a
  // destroyed object stays installed.
  setDialogs(&seam);
}

}  // namespace
}  // namespace talvo
