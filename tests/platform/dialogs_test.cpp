// The dialog seam under test: nothing a test did not script may block or
// pass silently.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>

#include "platform/dialogs.h"
#include "support/qt_print.h"
#include "support/scripted_dialogs.h"

namespace talvo {
namespace {

// EXPECT_NONFATAL_FAILURE passes only if its statement raises exactly one non-fatal failure
// containing the given text, and it keeps that failure from failing this test.
TEST(DialogSeam, WithoutAScriptEveryAskFailsTheTest) {
  ASSERT_EQ(&dialogs(), &test::strictDialogs());
  EXPECT_NONFATAL_FAILURE(messageOk("Hola", "KTV640"), "message box without a scripted seam");
  EXPECT_NONFATAL_FAILURE(dialogs().openFile("Abrir", "Todos|*.*", ""), "open-file dialog");
  EXPECT_NONFATAL_FAILURE(dialogs().saveFile("Guardar", "Todos|*.*", ""), "save-file dialog");
  QDialog dialog;
  dialog.setWindowTitle("Select Language");
  // Starts at a value that is no dialog code, so Rejected has to come from the call itself.
  int result = -1;
  EXPECT_NONFATAL_FAILURE(result = dialogs().exec(dialog), "modal dialog without a scripted seam");
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_FALSE(dialog.isVisible());
}

// With the scripted seam in place but nothing queued, a question is answered Cancel, a file dialog
// returns an empty path and a modal dialog is not shown, each with a failure. The variables start
// at other values (Ok, "x") so that the fallback is seen to be assigned.
TEST(DialogSeam, UnscriptedQuestionsAndFileDialogsFailAtOnce) {
  test::ScriptedDialogs seam;
  MsgResult answer = MsgResult::Ok;
  EXPECT_NONFATAL_FAILURE(
      answer = dialogs().message("¿Seguro?", "KTV640", MsgIcon::Question, MsgButtons::YesNo),
      "unscripted message box");
  EXPECT_EQ(answer, MsgResult::Cancel);
  QString path = "x";
  EXPECT_NONFATAL_FAILURE(path = dialogs().openFile("Abrir", "Conf|*.zkr", ""), "unscripted open-file");
  EXPECT_EQ(path, "");
  EXPECT_NONFATAL_FAILURE(path = dialogs().saveFile("Guardar", "Conf|*.zkr", ""), "unscripted save-file");
  EXPECT_EQ(path, "");
  QDialog dialog;
  dialog.setWindowTitle("Editar acciones");
  EXPECT_NONFATAL_FAILURE(dialogs().exec(dialog), "unscripted modal dialog: Editar acciones");
  EXPECT_FALSE(dialog.isVisible());
  // Everything asked is on record.
  ASSERT_EQ(seam.messages.size(), 1u);
  EXPECT_EQ(seam.messages[0].buttons, MsgButtons::YesNo);
  ASSERT_EQ(seam.files.size(), 2u);
  EXPECT_FALSE(seam.files[0].save);
  EXPECT_TRUE(seam.files[1].save);
  EXPECT_EQ(seam.modalTitles, std::vector<QString>{"Editar acciones"});
}

TEST(DialogSeam, ScriptedAnswersComeInOrderAndAreRecorded) {
  test::ScriptedDialogs seam;
  // Each kind of dialog has its own queue. A modal handler receives the dialog in place of a user
  // and returns the result that exec hands back, here Accepted.
  seam.fileAnswers = {"/tmp/a.zkr"};
  seam.modalHandlers.push_back([](QDialog& d) {
    d.accept();
    return d.result();
  });
  // A box with OK only has nothing to decide: without a script it is
  // recorded and answered OK.
  messageOk("Error!", "KTV640", MsgIcon::Critical);
  // Queued only after the OK box above, so both answers are there for the two questions: No for
  // q1, then Yes for q2.
  seam.messageAnswers = {MsgResult::No, MsgResult::Yes};
  EXPECT_EQ(dialogs().message("q1", "KTV640", MsgIcon::Question, MsgButtons::YesNo), MsgResult::No);
  EXPECT_EQ(dialogs().message("q2", "KTV640", MsgIcon::Question, MsgButtons::YesNo), MsgResult::Yes);
  EXPECT_EQ(dialogs().openFile("Abrir", "Conf|*.zkr", ""), "/tmp/a.zkr");
  QDialog dialog;
  EXPECT_EQ(dialogs().exec(dialog), QDialog::Accepted);
  // The OK box comes first in the record, followed by the two questions.
  ASSERT_EQ(seam.messages.size(), 3u);
  EXPECT_EQ(seam.messages[0].text, "Error!");
  EXPECT_EQ(seam.messages[0].title, "KTV640");
  EXPECT_EQ(seam.messages[0].icon, MsgIcon::Critical);
  EXPECT_EQ(seam.files[0].filter, "Conf|*.zkr");
}

// The seam is installed for the lifetime of the object. Its destructor has to restore the strict
// one, or later tests would reach a destroyed object through dialogs().
TEST(DialogSeam, TheScriptedSeamPutsTheStrictOneBack) {
  {
    test::ScriptedDialogs seam;
    EXPECT_EQ(&dialogs(), &seam);
  }
  EXPECT_EQ(&dialogs(), &test::strictDialogs());
}

TEST(BusyPointer, IsOneOnOffState) {
  test::ScriptedDialogs seam;
  dialogs().setBusy(true);
  dialogs().setBusy(true);
  EXPECT_TRUE(dialogs().busy());
  // The second setBusy(true) changes nothing, so only one switch to busy is counted.
  EXPECT_EQ(seam.busyOnCount, 1);
  dialogs().setBusy(false);
  EXPECT_FALSE(dialogs().busy());

  // On Qt: setting it twice and clearing it once leaves no override cursor.
  QtDialogs qt;
  // Qt keeps override cursors on a stack. If each call pushed one, the single clear below would
  // leave a cursor behind.
  qt.setBusy(true);
  qt.setBusy(true);
  EXPECT_NE(QApplication::overrideCursor(), nullptr);
  qt.setBusy(false);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // Clearing when not busy must be harmless too.
  qt.setBusy(false);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(qt.busy());
}

// The input alternates label and pattern, split by "|". Each pair becomes "label (patterns)",
// pairs are joined by ";;", and semicolons between patterns become blanks: "Firmware|*.hex;*.bin"
// gives "Firmware (*.hex *.bin)". A "*.*" pattern becomes "*", which in Qt also matches names
// without a dot, while the same text inside a label stays as it is.
TEST(QtFilter, TurnsPairsIntoQtFiltersAndEveryFileIntoAStar) {
  struct Case { const char* in; const char* out; };
  const Case cases[] = {
      {"Configuracion (*.zkr)|*.zkr|Todos los archivos (*.*)|*.*",
       "Configuracion (*.zkr) (*.zkr);;Todos los archivos (*.*) (*)"},
      {"Todos|*.*", "Todos (*)"},
      {"Firmware|*.hex;*.bin", "Firmware (*.hex *.bin)"},
      {"Texto enriquecido|*.rtf", "Texto enriquecido (*.rtf)"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(qtFilter(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

}  // namespace
}  // namespace talvo
