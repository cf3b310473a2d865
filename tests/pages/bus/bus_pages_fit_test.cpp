// The channel pages fit the page area at the default fonts, in Spanish and
// in English: their layouts ask for no more room than the area has, so no
// control gets less than its minimum size.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLayout>

#include "pages/bus/math_page.h"
#include "pages/bus/modbus_page.h"
#include "pages/bus/onewire_page.h"
#include "pages/digital/caudal_page.h"
#include "pages/digital/digital_page.h"
#include "shell/app_context.h"
#include "shell/lang.h"
#include "support/scripted_dialogs.h"
#include "support/temp_lang.h"

namespace talvo {
namespace {

QByteArray shippedTable() {
  QFile f(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/../../../data/Lang.txt");
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

template <class PageClass>
void expectFits(int language) {
  AppContext ctx;
  PageClass page(ctx);
  page.initialise();
  page.ChangeIndex(3);  // the load step again, in the language chosen
  const QSize need = page.layout()->minimumSize();
  SCOPED_TRACE(page.objectName().toStdString() + " in language " + std::to_string(language));
  EXPECT_LE(need.width(), kPageArea.width());
  EXPECT_LE(need.height(), kPageArea.height());
}

TEST(ChannelPagesFit, EveryPageFitsItsAreaInBothLanguages) {
  test::TempLang temp;
  temp.writeBytes(shippedTable());
  Lang& lang = Lang::instance();
  ASSERT_TRUE(lang.Init());
  test::ScriptedDialogs dialogs;
  for (int language : {1, 2}) {
    lang.LangSel = int16_t(language);
    expectFits<MathPage>(language);
    expectFits<OneWirePage>(language);
    expectFits<ModbusPage>(language);
    expectFits<CaudalPage>(language);
    expectFits<DigitalPage>(language);
  }
}

}  // namespace
}  // namespace talvo
