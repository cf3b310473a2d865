/*
 * Checks the bit-mask calculator in two steps: the BitMask sum by itself, then the dialog that
 * shows it for sixteen tick boxes. The Modbus page opens the dialog from HelpBut and keeps at most
 * one; closing it deletes the dialog, and the next click builds an empty one. The result stays in
 * the dialog and is not copied to the page's Mascara box.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "pages/bus/ayuda_hex.h"
#include "pages/bus/modbus_page.h"
#include "shell/app_context.h"
#include "support/scripted_dialogs.h"

namespace talvo {
namespace {

// Bit n weighs 2 to the power n, so bits 0 and 2 give 1 + 4 = 5. Bit 15 alone is 32768, more than
// a signed 16-bit number holds, so the mask needs int32_t.
TEST(BitMask, AddsTheWeightsOfTheTickedBits) {
  struct Case {
    std::vector<int> bits;
    int32_t mask;
  };
  const Case cases[] = {{{}, 0},
                        {{0, 2}, 5},
                        {{15}, 32768},
                        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 65535}};
  for (const Case& c : cases) {
    std::array<bool, 16> ticked{};
    for (int b : c.bits) ticked[size_t(b)] = true;
    EXPECT_EQ(BitMask(ticked), c.mask);
  }
}

TEST(AyudaHexDialog, ShowsTheMaskOfTheBoxesTickedWhenAskedFor) {
  AyudaHex d;
  EXPECT_EQ(d.windowTitle(), "Ayuda");
  EXPECT_EQ(d.BitCheck[15]->text(), "Bit 15");
  EXPECT_TRUE(d.Resultado->text().isEmpty());
  d.CalcButton->click();
  EXPECT_EQ(d.Resultado->text(), " 0");
  for (QCheckBox* b : d.BitCheck) b->setChecked(true);
  EXPECT_EQ(d.Resultado->text(), " 0");  // only "Calcular" computes
  d.CalcButton->click();
  EXPECT_EQ(d.Resultado->text(), " 65535");
  d.BitCheck[0]->setTristate(true);
  // isChecked() is true for a partly checked box as well, so the sum has to look at the check
  // state: 65535 - 1 = 65534.
  d.BitCheck[0]->setCheckState(Qt::PartiallyChecked);  // a grey box does not count
  d.CalcButton->click();
  EXPECT_EQ(d.Resultado->text(), " 65534");
}

TEST(AyudaHexDialog, TheModbusPageOpensOneAtATimeAndAFreshOneAfterSalir) {
  test::ScriptedDialogs dialogs;
  AppContext ctx;
  ModbusPage page(ctx);
  page.initialise();
  page.OptAnalog->click();
  EXPECT_FALSE(page.HelpBut->isEnabled());  // only in digital mode
  page.OptDigital->click();
  ASSERT_TRUE(page.HelpBut->isEnabled());
  page.HelpBut->click();
  AyudaHex* first = page.calculator();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  EXPECT_FALSE(first->isModal());
  EXPECT_TRUE(dialogs.modalTitles.empty());
  for (QCheckBox* b : first->BitCheck) b->setChecked(true);
  first->CalcButton->click();
  page.HelpBut->click();
  EXPECT_EQ(page.calculator(), first);  // the same one, with what it holds
  EXPECT_EQ(first->Resultado->text(), " 65535");
  page.Mascara->setText("7");  // the page stays usable beside it

  first->CancelButton->click();
  // The dialog is removed by a deferred delete, and no event loop runs here, so the pending delete
  // has to be delivered by hand before calculator() turns null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(page.calculator(), nullptr);
  page.HelpBut->click();
  ASSERT_NE(page.calculator(), nullptr);
  for (QCheckBox* b : page.calculator()->BitCheck) EXPECT_FALSE(b->isChecked());
  EXPECT_TRUE(page.calculator()->Resultado->text().isEmpty());
  page.deactivated();
  EXPECT_EQ(ctx.model.ModbusChannels[0].Mask, 7);  // nothing written back by the calculator
}

}  // namespace
}  // namespace talvo
