// The terminal page against the simulated unit: what its buttons send, the
// characters it shows and saves, and how its reader shares the link.
#include "link/terminal_page.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "link/link_fixtures.h"
#include "pages/digital/named_child.h"
#include "platform/pumped_wait.h"
#include "support/file_bytes.h"
#include "support/qt_print.h"
#include "support/rtf_reader.h"
#include "support/scripted_dialogs.h"

namespace talvo::test {
namespace {

// What the unit's trace output holds: the characters a rich text file must
// escape, a byte above 127 and a CR.
const QByteArray kTraceBytes = "TRZ {a} \\b \xe9 end\r";

class TerminalPageTest : public SimLink {
 protected:
  TerminalPageTest() {
    ctx.comms = &comms;
    ctx.state.CommsOpen = true;
    page.initialise();
    page.activated();
    // The unit's trace switch: "1" starts the output, "0" says nothing more.
    sim.setHandler("04", [this](const QByteArray& args) {
      if (args == "1") sim.sendRaw(kTraceBytes);
      return std::vector<sim::Reply>{};
    });
  }
  QPushButton* button(const char* name) { return child<QPushButton>(page, name); }
  QLineEdit* box(const char* name) { return child<QLineEdit>(page, name); }
  QPlainTextEdit* view() { return child<QPlainTextEdit>(page, "TextWin"); }
  // The frames the unit received, without the CR.
  QStringList framesReceived() const {
    QStringList out;
    for (const auto& r : sim.journal()) out << QString::fromLatin1(r.frame);
    return out;
  }
  bool waitForFrames(size_t n) {
    return pumpUntil(1000, [&] { return sim.journal().size() >= n; });
  }
  bool waitForTrace(const QString& text) {
    return pumpUntil(1000, [&] { return page.trace().text().contains(text); });
  }

  ScriptedDialogs seam;
  AppContext ctx;
  TerminalPage page{ctx};
};

TEST_F(TerminalPageTest, CaptionsAndTheActiveFlag) {
  EXPECT_EQ(button("TraceEnable")->text(), "Habilitar Trazas");
  EXPECT_EQ(button("TraceDisable")->text(), "Inhibir Trazas");
  EXPECT_EQ(child<QGroupBox>(page, "EnviarFrame")->title(), "Enviar");
  EXPECT_EQ(button("EnviarBut")->text(), "Enviar comando");
  EXPECT_EQ(button("TramaBut")->text(), "Enviar trama");
  EXPECT_EQ(button("BorrarBut")->text(), "Borrar");
  EXPECT_EQ(button("SaveBut")->text(), "Salvar");
  EXPECT_TRUE(ctx.state.TerminalActive);
  page.deactivated();
  EXPECT_FALSE(ctx.state.TerminalActive);
  EXPECT_TRUE(view()->isReadOnly());
}

TEST_F(TerminalPageTest, ButtonsSendTheirFramesOnceAwaitingNothing) {
  struct Case {
    const char* box;  // filled before the click, "" for none
    const char* text;
    const char* button;
    const char* frame;
  } cases[] = {
      {"TextComando", "ATI", "EnviarBut", "#3F;01ATI"},
      {"TextTrama", "#40", "TramaBut", "#64;40"},
      {"TextTrama", "?40", "TramaBut", "#64;40"},
      {"", "", "TraceEnable", "#95;041"},
      {"", "", "TraceDisable", "#94;040"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    sim.clearJournal();
    if (*c.box) box(c.box)->setText(QString::fromLatin1(c.text));
    button(c.button)->click();
    ASSERT_TRUE(waitForFrames(1));
    EXPECT_EQ(framesReceived(), QStringList({c.frame}));
    EXPECT_EQ(sim.received(), QByteArray(c.frame) + "\r");
    if (*c.box) {
      EXPECT_EQ(box(c.box)->text(), c.text) << "the box keeps its text";
    }
  }
  // Empty boxes send nothing.
  sim.clearJournal();
  box("TextComando")->clear();
  box("TextTrama")->clear();
  button("EnviarBut")->click();
  button("TramaBut")->click();
  pumpFor(60);
  EXPECT_TRUE(sim.received().isEmpty());
}

TEST_F(TerminalPageTest, WithoutAnOpenLinkNothingIsSentOrRead) {
  ctx.state.CommsOpen = false;
  box("TextComando")->setText(QStringLiteral("ATI"));
  button("EnviarBut")->click();
  button("TraceEnable")->click();
  sim.sendRaw("xyz");
  pumpFor(250);
  EXPECT_TRUE(sim.received().isEmpty());
  EXPECT_EQ(page.ReadPass(), 0);
  EXPECT_TRUE(page.trace().isEmpty());

  // No link at all.
  ctx.state.CommsOpen = true;
  ctx.comms = nullptr;
  button("EnviarBut")->click();
  EXPECT_EQ(page.ReadPass(), 0);
  pumpFor(60);
  EXPECT_TRUE(sim.received().isEmpty());
}

// The unit's trace appears as it came; the save writes it whole as rich
// text that reads back as the same text.
TEST_F(TerminalPageTest, TheTraceIsShownAndSavedAsRichText) {
  button("TraceEnable")->click();
  ASSERT_TRUE(waitForTrace(QStringLiteral("end\r")));
  const QString expected = fromAnsi(kTraceBytes);
  EXPECT_EQ(page.trace().text(), expected);
  EXPECT_EQ(view()->toPlainText(), QString::fromUtf8("TRZ {a} \\b é end\n"));
  button("TraceDisable")->click();
  ASSERT_TRUE(waitForFrames(2));
  pumpFor(150);
  EXPECT_EQ(page.trace().text(), expected) << "nothing more after the trace is off";

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("trace.rtf"));
  seam.fileAnswers.push_back(path);
  button("SaveBut")->click();
  ASSERT_EQ(seam.files.size(), 1u);
  EXPECT_TRUE(seam.files[0].save);
  EXPECT_EQ(seam.files[0].filter, "Rich text file (*.rtf)|*.rtf|Todos los ficheros (*.*)|*.*");
  const QByteArray rtf = fileBytes(path);
  ASSERT_TRUE(rtf.startsWith("{\\rtf1")) << rtf.left(40).toStdString();
  EXPECT_EQ(RtfPlainText(rtf), expected);
  EXPECT_TRUE(seam.messages.empty());

  button("BorrarBut")->click();
  EXPECT_TRUE(page.trace().isEmpty());
  EXPECT_TRUE(view()->toPlainText().isEmpty());
}

TEST_F(TerminalPageTest, ACancelledSaveWritesNothingAndAFailedOneIsReported) {
  page.activated();
  sim.sendRaw("abc");
  ASSERT_TRUE(waitForTrace(QStringLiteral("abc")));
  QTemporaryDir dir;
  seam.fileAnswers.push_back(QString());
  button("SaveBut")->click();
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
  EXPECT_TRUE(seam.messages.empty());

  const QString bad = dir.filePath(QStringLiteral("missing/trace.rtf"));
  seam.fileAnswers.push_back(bad);
  seam.messageAnswers.push_back(MsgResult::Ok);
  button("SaveBut")->click();
  ASSERT_EQ(seam.messages.size(), 1u);
  EXPECT_TRUE(seam.messages[0].text.startsWith("No se pudo guardar el fichero"));
  EXPECT_TRUE(seam.messages[0].text.contains(QDir::toNativeSeparators(bad)));
  EXPECT_EQ(seam.messages[0].title, ctx.profile.ModelName);
  EXPECT_EQ(seam.messages[0].icon, MsgIcon::Critical);
  EXPECT_EQ(page.trace().text(), "abc") << "the trace stays";
}

// Characters that arrive while another page is on show are not shown when
// the terminal comes back.
TEST_F(TerminalPageTest, WhatArrivedWhileHiddenIsNotShown) {
  page.deactivated();
  sim.sendRaw("while away");
  pumpFor(250);
  EXPECT_TRUE(page.trace().isEmpty());
  page.activated();
  sim.sendRaw("back");
  ASSERT_TRUE(waitForTrace(QStringLiteral("back")));
  EXPECT_EQ(page.trace().text(), "back");
}

// The reader takes no turn while an exchange holds the link, so that
// exchange gets its reply whole; a send made meanwhile waits its turn.
TEST_F(TerminalPageTest, TheReaderSkipsWhileAnotherExchangeHoldsTheLink) {
  sim.setReply("20", ",1,2,3");
  sim.faults("20").delayMs = 60;
  int taken = -1;
  QTimer::singleShot(20, [&] { taken = page.ReadPass(); });
  const int skippedBefore = page.skippedPasses();
  bool ok = false;
  comms.runWhenFree([&] { ok = comms.TxSer(QStringLiteral("#20"), 300); });
  EXPECT_TRUE(ok);
  EXPECT_EQ(comms.RxBuf, "#DF,1,2,3");
  EXPECT_EQ(taken, 0);
  EXPECT_GT(page.skippedPasses(), skippedBefore);
  pumpFor(150);
  EXPECT_TRUE(page.trace().isEmpty()) << page.trace().text().toStdString();

  sim.clearJournal();
  {
    Comms::Hold hold = comms.tryAcquire();
    ASSERT_TRUE(hold);
    box("TextComando")->setText(QStringLiteral("ATI"));
    button("EnviarBut")->click();
    pumpFor(60);
    EXPECT_TRUE(sim.received().isEmpty()) << "queued while the link is held";
  }
  ASSERT_TRUE(waitForFrames(1));
  EXPECT_EQ(framesReceived(), QStringList({"#3F;01ATI"}));
}

// An exchange asked for while the reader takes a burst runs once the pass
// ends, and gets its own reply.
TEST_F(TerminalPageTest, AnExchangeAskedForDuringAPassRunsAfterIt) {
  sim.setReply("20", ",9");
  sim.sendRaw("burst");
  ASSERT_TRUE(pumpUntil(1000, [&] { return comms.LocalCom().bytesWaiting() >= 5; }));
  bool ok = false;
  bool queued = false;
  QTimer::singleShot(0, [&] {
    queued = !comms.runWhenFree([&] { ok = comms.TxSer(QStringLiteral("#20"), 300); });
  });
  EXPECT_EQ(page.ReadPass(), 5);
  EXPECT_TRUE(queued);
  ASSERT_TRUE(pumpUntil(1000, [&] { return ok; }));
  EXPECT_EQ(comms.RxBuf, "#DF,9");
  EXPECT_EQ(page.trace().text(), "burst");
}

}  // namespace
}  // namespace talvo::test
