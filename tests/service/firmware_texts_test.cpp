// The firmware page with the shipped "Lang.txt": every text it and its
// messages translate is in the table, and in Spanish and English every
// control fits the page with its text whole, the longest status included.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "service/firmware_page.h"
#include "service/intel_hex.h"
#include "shell/app_context.h"
#include "shell/lang.h"
#include "support/file_bytes.h"
#include "support/page_fit.h"
#include "support/scripted_dialogs.h"
#include "support/temp_lang.h"

namespace talvo {
namespace {

TEST(FirmwareTexts, AllInTheShippedTableAndEveryControlFits) {
  test::TempLang temp;
  ASSERT_TRUE(temp.initShipped());
  Lang& lang = Lang::instance();
  const int16_t lines = lang.LineCount();
  test::ScriptedDialogs dialogs;
  dialogs.defaultMessageAnswer = MsgResult::Ok;
  QTemporaryDir dir;
  const QString empty = dir.filePath(QStringLiteral("empty.hex"));
  const QString bad = dir.filePath(QStringLiteral("bad.hex"));
  ASSERT_TRUE(test::putFileBytes(empty, {}));
  ASSERT_TRUE(test::putFileBytes(bad, "junk"));

  for (int16_t sel : {1, 2}) {
    lang.LangSel = sel;
    const char* language = sel == 1 ? "Spanish" : "English";
    AppContext ctx;
    FirmwarePage page(ctx);
    page.initialise();
    // The refusals and the file messages.
    page.StarBut->click();
    ctx.state.CommsOpen = true;
    page.StarBut->click();
    QByteArray bytes;
    for (const QString& path : {dir.filePath(QStringLiteral("none.hex")), empty, bad})
      EXPECT_FALSE(ReadFirmwareFile(path, bytes).isEmpty());
    T(QStringLiteral("El archivo es demasiado grande:"));
    for (int f = 0; f <= int(HexCheck::kLastFault); ++f)
      T(QString::fromUtf8(HexFaultText(HexCheck::Fault(f))));
    // The statuses and the end of a download.
    for (const char* s :
         {"Borrando flash...", "Cargando imagen...", "Cargando Lodrix en RAM...", "¡Error!",
          "NO CORTE LA ALIMENTACION MIENTRAS DURE LA ACTUALIZACION",
          "Comunicacion cerrada: la actualizacion no se ha iniciado",
          "Escribiendo imagen en flash, espere a que el led parpadee de nuevo..."})
      page.LabelInfo->setText(T(QString::fromUtf8(s)));
    page.show();
    test::ExpectShownControlsFit(&page, language);
    page.hide();
    if (sel == 2) {
      EXPECT_EQ(page.StarBut->text(), "Start");
      EXPECT_EQ(page.LabelFirm->text(), "Firmware file path:");
      EXPECT_EQ(page.LabelInfo->text(), "Writing image to flash, wait until the LED blinks again...");
    }
  }
  EXPECT_EQ(lang.LineCount(), lines) << "a text of the page is missing from the table";
}

}  // namespace
}  // namespace talvo
