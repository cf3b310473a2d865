// The carrier notice and the close it asks for, set-ups whose port goes
// away, and the modem's line reading, on the in-memory port (a
// pseudo-terminal has no carrier line).
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "link/frame.h"
#include "link/link_fixtures.h"
#include "shell/pw_form.h"
#include "support/scripted_dialogs.h"

namespace talvo::test {
namespace {

QByteArray replyFrame(const QByteArray& body) { return frame::encode(body) + frame::kEnd; }

// A modem and a unit behind the in-memory port: modem lines are answered
// "OK" ("CONNECT 9600" to a dial), frames by the unit; the port starts closed.
class CarrierLink : public FakeLink {
 protected:
  CarrierLink() {
    comms->closePort();
    port->onWrite = [this](const QByteArray& bytes) { answer(bytes); };
    dialogs.modalHandlers.push_back([](QDialog& d) {
      auto& form = dynamic_cast<PWForm&>(d);
      form.PWText->setText(QStringLiteral("1234"));
      form.Aceptar->click();
      return form.result();
    });
  }

  void answer(const QByteArray& bytes) {
    if (onEachWrite) onEachWrite(bytes);
    if (!port->isOpen()) return;
    if (bytes.startsWith('#')) {
      const QByteArray code = frame::bodyOf(bytes.chopped(1)).left(2);
      if (code == "40") port->feed(replyFrame("BF"));
      if (code == "11") port->feed(replyFrame("PassWord=1"));
    } else if (bytes.endsWith('\r')) {
      if (bytes.startsWith("ATH")) hangUps++;
      port->feed(bytes.startsWith("ATD") ? "\r\nCONNECT 9600\r\n" : "\r\nOK\r\n");
    }
  }
  bool startModem() { return comms->StartComs(1, QStringLiteral("600111222")); }
  bool startDirect() { return comms->StartComs(1, QString()); }
  std::vector<QString> notices() const {
    std::vector<QString> texts;
    for (const auto& m : dialogs.messages) texts.push_back(m.text);
    return texts;
  }

  ScriptedDialogs dialogs;
  std::function<void(const QByteArray&)> onEachWrite;
  int hangUps = 0;
};

TEST_F(CarrierLink, ALossOnAModemLinkAsksForTheCloseAtTheNextTurn) {
  ASSERT_TRUE(startModem());
  int raised = 0;
  QObject::connect(comms.get(), &Comms::closeRequestRaised, [&] { ++raised; });
  port->setCarrier(false);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Se corto la comunicacion");
  EXPECT_EQ(dialogs.messages[0].title, ctx.profile.ModelName);
  EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::None);
  EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::Ok);
  EXPECT_EQ(raised, 1);
  // Still open until the turn that closes it.
  EXPECT_TRUE(comms->CloseRequested());
  EXPECT_TRUE(ctx.state.CommsOpen);

  EXPECT_TRUE(comms->CloseIfRequested());
  EXPECT_EQ(hangUps, 1);
  EXPECT_FALSE(port->isOpen());
  EXPECT_FALSE(ctx.state.CommsOpen);
  EXPECT_FALSE(comms->CloseRequested());
  EXPECT_FALSE(comms->CloseIfRequested());
}

TEST_F(CarrierLink, ALostCallWaitsForNoReply) {
  ASSERT_TRUE(startModem());
  // The loss comes during a wait; the unit's frame would come later.
  QTimer::singleShot(10, [this] { port->setCarrier(false); });
  QTimer::singleShot(300, [this] { port->feed(replyFrame("BF")); });
  EXPECT_FALSE(comms->RxSer(2000));
  EXPECT_EQ(comms->RxBuf, "");
  // Until the close, nothing goes out and nothing is awaited.
  port->takeWritten();
  comms->RxBuf = QStringLiteral("#BF");
  EXPECT_FALSE(comms->TxSer(QStringLiteral("#40"), 2000));
  EXPECT_EQ(comms->RxBuf, "");
  EXPECT_EQ(port->takeWritten(), "");
  EXPECT_TRUE(comms->CloseIfRequested());
  EXPECT_EQ(port->takeWritten(), "+++ATH\r");
}

TEST_F(CarrierLink, ALossOnADirectLinkOnlyShowsTheNotice) {
  ASSERT_TRUE(startDirect());
  port->setCarrier(false);
  EXPECT_EQ(notices(), std::vector<QString>{"Se corto la comunicacion"});
  EXPECT_FALSE(comms->CloseRequested());
  EXPECT_FALSE(comms->CloseIfRequested());
  EXPECT_TRUE(port->isOpen());
  EXPECT_TRUE(ctx.state.CommsOpen);
  // Once per loss.
  port->setCarrier(true);
  port->setCarrier(false);
  EXPECT_EQ(notices().size(), 2u);
}

TEST_F(CarrierLink, ACarrierAbsentFromTheOpenIsNeverALoss) {
  port->setCarrier(false);
  ASSERT_TRUE(startModem());
  ASSERT_TRUE(comms->TxSer(QStringLiteral("#40"), comms->ReplyTimeOut()));
  port->setCarrier(false);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_FALSE(comms->CloseRequested());
  EXPECT_TRUE(ctx.state.CommsOpen);
  comms->CloseComs();
  ASSERT_TRUE(startDirect());
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(CarrierLink, TheSetUpAndOurOwnHangUpAreNoLoss) {
  // The carrier comes and goes while the call is set up...
  onEachWrite = [this](const QByteArray& bytes) {
    if (bytes.startsWith("ATD") || bytes.startsWith("#11")) port->setCarrier(false);
    if (bytes.startsWith("ATD") || bytes.startsWith("#11")) port->setCarrier(true);
  };
  port->setCarrier(true);
  ASSERT_TRUE(startModem());
  // ...and drops when the modem hangs up.
  onEachWrite = [this](const QByteArray& bytes) {
    if (bytes.startsWith("ATH")) port->setCarrier(false);
  };
  comms->CloseComs();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_FALSE(comms->CloseRequested());
}

TEST_F(CarrierLink, TheCloseHangsUpByTheModeTheLinkWasOpenedWith) {
  ASSERT_TRUE(startDirect());
  port->takeWritten();
  comms->CloseComs();
  EXPECT_EQ(port->takeWritten(), "");
  ASSERT_TRUE(startModem());
  port->takeWritten();
  comms->CloseComs();
  EXPECT_EQ(port->takeWritten(), "+++ATH\r");
}

TEST_F(CarrierLink, ASetUpWhosePortGoesAwayEndsClosedAndReported) {
  for (const char* gone : {"#", "ATD"}) {
    SCOPED_TRACE(gone);
    dialogs.messages.clear();
    // A reply left from before must not pass for the link check's.
    comms->RxBuf = QStringLiteral("#BF");
    onEachWrite = [this, gone](const QByteArray& bytes) {
      if (bytes.startsWith(gone)) port->close(0);
    };
    EXPECT_FALSE(QByteArray(gone) == "#" ? startDirect() : startModem());
    EXPECT_FALSE(port->isOpen());
    EXPECT_FALSE(comms->LinkOpen());
    EXPECT_FALSE(ctx.state.CommsOpen);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, ctx.profile.ModelName);
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Warning);
  }
}

using ModemLines = FakeLink;

TEST_F(ModemLines, ALineStartsAtAPrintableCharacterAndEndsAtTheCr) {
  const std::pair<QByteArray, QString> cases[] = {
      {"\r\n  OK\r\n", "OK"},
      {"CONNECT 9600\r", "CONNECT 9600"},
      {"\n+CME ERROR: 515\r", "+CME ERROR: 515"},
      {"AB\nC\r", "AB\nC"},
  };
  for (const auto& [bytes, line] : cases) {
    port->feed(bytes);
    EXPECT_TRUE(comms->RxGsm(100)) << line.toStdString();
    EXPECT_EQ(comms->RxBuf, line);
  }
  // A line the deadline cuts off, and none at all.
  for (const char* bytes : {"OK", "\r\n "}) {
    comms->RxBuf = QStringLiteral("old");
    port->feed(bytes);
    EXPECT_FALSE(comms->RxGsm(20));
    EXPECT_EQ(comms->RxBuf, "");
    port->read(100);
  }
}

TEST_F(ModemLines, NothingWhileThePortIsClosed) {
  comms->closePort();
  comms->RxBuf = QStringLiteral("old");
  EXPECT_FALSE(comms->RxGsm(20));
  comms->TxGsm(QStringLiteral("ATH"), 20);
  EXPECT_EQ(comms->RxBuf, "old");
  EXPECT_EQ(port->takeWritten(), "");
}

TEST_F(ModemLines, ALineWithoutWaitGoesOnce) {
  answerWith({"\r\nOK\r"});
  comms->TxGsm(QStringLiteral("AT"), 0);
  EXPECT_EQ(port->takeWritten(), "AT\r");
}

}  // namespace
}  // namespace talvo::test
