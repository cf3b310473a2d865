// The interface options of the channel pages that have them (analog,
// auxiliary, flow, 1-Wire and computed channels), one rule for all: a
// stored code selects its option and runs the page's own rule; a code that
// no option stands for (from a file or the unit) selects none and is kept
// through viewing, storing and saving, never taken from the record shown
// before; a choice of the user's replaces it.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <memory>
#include <ostream>

#include "model/saved_sections.h"
#include "pages/analog/analog_page.h"
#include "pages/analog/aux_page.h"
#include "pages/bus/math_page.h"
#include "pages/bus/onewire_page.h"
#include "pages/digital/caudal_page.h"
#include "pages/digital/named_child.h"
#include "platform/values.h"
#include "shell/app_context.h"
#include "support/scripted_dialogs.h"
#include "support/temp_config_file.h"

namespace talvo {
namespace {

using test::child;

struct Choice {
  const char* option;
  int16_t code;
};

struct InterfaceKind {
  const char* name;
  std::function<std::unique_ptr<ChannelPage>(AppContext&)> make;
  std::function<int16_t(const ConfigModel&, int)> held;  // the record's Interface
  const char* section;  // the sections' prefix
  Choice shown;         // a code from the file that an option stands for
  int16_t unknown;      // a code from the file that no option stands for
  Choice first;         // clicked on record 0
  Choice last;          // clicked on the record of the unknown code
  // What the page's own rule shows for the code chosen; none when empty.
  std::function<void(ChannelPage&, int16_t)> ownRule;
};

void PrintTo(const InterfaceKind& k, std::ostream* os) { *os << k.name; }

template <class P>
std::unique_ptr<ChannelPage> make(AppContext& ctx) {
  return std::make_unique<P>(ctx);
}

const InterfaceKind kKinds[] = {
    {"analog", make<AnalogPage>,
     [](const ConfigModel& m, int n) { return m.AnalogInputs[n].Interface; }, "ANALOG",
     {"Int_0_5", AnalogPage::k0to5V}, 7, {"Int_NoHabil", 0}, {"Int_NoHabil", 0},
     [](ChannelPage& p, int16_t code) {
       auto& page = static_cast<AnalogPage&>(p);
       // "0-5V" puts its jumper picture in place, which stays hidden; no
       // choice enables or disables anything else.
       if (code == AnalogPage::k0to5V) {
         EXPECT_FALSE(page.Jumper->pixmap().isNull());
       }
       EXPECT_TRUE(page.Jumper->isHidden());
       EXPECT_TRUE(page.FrameConversion->isEnabled());
       EXPECT_TRUE(page.FrameGrupo->isEnabled());
     }},
    {"auxiliary", make<AuxPage>,
     [](const ConfigModel& m, int n) { return m.AuxInputs[n].Interface; }, "AUX",
     {"Int_Habil", AuxPage::kEnabled}, 1, {"Int_Habil", 6}, {"Int_NoHabil", 0}, {}},
    {"flow", make<CaudalPage>,
     [](const ConfigModel& m, int n) { return m.FlowMeters[n].Interface; }, "CAUDAL",
     {"Int_Habil", CaudalPage::kEnabled}, 3, {"Int_Habil", 6}, {"Int_NoHabil", 0},
     [](ChannelPage& p, int16_t code) {
       auto& page = static_cast<CaudalPage&>(p);
       // The channel's own frames follow the code; the unit counts any code
       // but "not enabled" as enabled.
       const bool on = code != CaudalPage::kNotEnabled;
       for (QWidget* w : {static_cast<QWidget*>(page.FrameNombre),
                          static_cast<QWidget*>(page.FrameConversion),
                          static_cast<QWidget*>(page.HelpBut)})
         EXPECT_EQ(w->isEnabled(), on) << w->objectName().toStdString();
     }},
    {"1-Wire", make<OneWirePage>,
     [](const ConfigModel& m, int n) { return m.OneWireProbes[n].Interface; }, "1WIRE",
     {"Int_1WHum", OneWirePage::kHumidity}, 7, {"Int_1WTemp", 4}, {"Int_1WHum", 5}, {}},
    {"computed", make<MathPage>,
     [](const ConfigModel& m, int n) { return m.MathChannels[n].Interface; }, "MATH",
     {"Int_Habil", MathPage::kEnabled}, 7, {"Int_Habil", 6}, {"Int_Habil", 6}, {}},
};

class InterfaceCodeTest : public testing::TestWithParam<InterfaceKind> {
 protected:
  test::TempConfigFile file_;
  test::ScriptedDialogs dialogs_;
  AppContext ctx_;
};

TEST_P(InterfaceCodeTest, AnUnknownCodeIsKeptUntilTheUserChooses) {
  const InterfaceKind& k = GetParam();
  std::unique_ptr<ChannelPage> page = k.make(ctx_);
  page->initialise();
  const QList<QRadioButton*> options =
      page->findChild<QGroupBox*>(QStringLiteral("FrameInterface"))->findChildren<QRadioButton*>();
  ASSERT_GE(options.size(), 2);
  auto option = [&](const char* name) { return child<QRadioButton>(*page, name); };
  auto held = [&](int n) { return k.held(ctx_.model, n); };
  auto interfaceKey = [&](int n) {
    return test::savedSection(QString::fromLatin1(k.section) + numText(n))
        .filter(QStringLiteral("INTERFAZ="));
  };
  auto ownRule = [&](int16_t code) {
    if (k.ownRule) k.ownRule(*page, code);
  };

  page->ChangeIndex(1);
  const QString s = QString::fromLatin1(k.section);
  test::putFile({"[" + s + " 1]", "INTERFAZ=" + numText(k.shown.code),  //
                 "[" + s + " 2]", "NOMBRE=Bateria", "INTERFAZ=" + numText(k.unknown)});
  page->RestoreConf();  // record 1 on show
  EXPECT_EQ(held(1), k.shown.code);
  EXPECT_EQ(held(2), k.unknown);
  EXPECT_TRUE(option(k.shown.option)->isChecked());
  EXPECT_EQ(page->interfaceCode(), k.shown.code);
  ownRule(k.shown.code);

  page->ChangeIndex(0);
  EXPECT_TRUE(option("Int_NoHabil")->isChecked());
  ownRule(0);
  option(k.first.option)->click();
  EXPECT_EQ(page->interfaceCode(), k.first.code);

  // The unknown code: no option, and nothing taken from the record before.
  page->ChangeIndex(2);
  EXPECT_EQ(held(0), k.first.code);
  for (QRadioButton* r : options) EXPECT_FALSE(r->isChecked()) << r->objectName().toStdString();
  EXPECT_EQ(page->interfaceCode(), k.unknown);
  EXPECT_EQ(child<QLineEdit>(*page, "Nombre")->text(), "Bateria");
  ownRule(k.unknown);

  // Viewing, storing and saving keep it.
  page->ChangeIndex(1);
  page->ChangeIndex(2);
  page->SaveConf();
  EXPECT_EQ(held(1), k.shown.code);
  EXPECT_EQ(held(2), k.unknown);
  EXPECT_EQ(interfaceKey(1), QStringList{"INTERFAZ=" + numText(k.shown.code)});
  EXPECT_EQ(interfaceKey(2), QStringList{"INTERFAZ=" + numText(k.unknown)});

  // A choice of the user's replaces it.
  option(k.last.option)->click();
  EXPECT_EQ(page->interfaceCode(), k.last.code);
  ownRule(k.last.code);
  page->deactivated();
  EXPECT_EQ(held(2), k.last.code);
  page->SaveConf();
  EXPECT_EQ(interfaceKey(2), QStringList{"INTERFAZ=" + numText(k.last.code)});
}

INSTANTIATE_TEST_SUITE_P(ChannelPages, InterfaceCodeTest, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<InterfaceKind>& info) {
                           std::string name = info.param.name;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace talvo
