/*
 * Pairs page identifiers with functions that build the pages, so filling the table creates no
 * widget. One template supplies the factories, instantiated in the list once per page class, which
 * is why the page headers are included here. A page comes into being only when its factory is
 * called with a context and a parent.
 */
#include "app/page_table.h"

#include "link/general_page.h"
#include "link/gprs_page.h"
#include "link/terminal_page.h"
#include "link/voice_page.h"
#include "pages/analog/analog_page.h"
#include "pages/analog/aux_page.h"
#include "pages/analog/groups_page.h"
#include "pages/bus/math_page.h"
#include "pages/bus/modbus_page.h"
#include "pages/bus/onewire_page.h"
#include "pages/digital/caudal_page.h"
#include "pages/digital/digital_page.h"
#include "pages/logic/flags_page.h"
#include "pages/logic/macros_page.h"
#include "pages/logic/timer_pages.h"
#include "service/anodix_page.h"
#include "service/firmware_page.h"
#include "service/realtime_page.h"
#include "service/test_page.h"
#include "service/test_vx2_page.h"

namespace talvo {
namespace {

// The lambda captures nothing: context and parent arrive at the call, so one factory can build
// several pages. PageClass must derive from Page and take both arguments; the result is a bare
// pointer that nothing here deletes.
template <typename PageClass>
PageFactory make() {
  return [](AppContext& ctx, QWidget* parent) -> Page* { return new PageClass(ctx, parent); };
}

}  // namespace

std::vector<PageRegistration> StandardPages() {
  // Only the GPRS entry gives a third value, a function of its page class; the others leave that
  // member at its default.
  return {
      {PageId::Caudal, make<CaudalPage>()},
      {PageId::E_Digital, make<DigitalPage>()},
      {PageId::E_Analog, make<AnalogPage>()},
      {PageId::E_Aux, make<AuxPage>()},
      {PageId::E_MODBUS, make<ModbusPage>()},
      {PageId::E_OneWire, make<OneWirePage>()},
      {PageId::E_Math, make<MathPage>()},
      {PageId::Flags, make<FlagsPage>()},
      {PageId::CTimer, make<CyclicTimerPage>()},
      {PageId::WTimer, make<WeeklyTimerPage>()},
      {PageId::MTimer, make<MonthlyTimerPage>()},
      {PageId::LTimer, make<LongTimerPage>()},
      {PageId::Grupos, make<GroupsPage>()},
      {PageId::Anodix, make<AnodixPage>()},
      {PageId::General, make<GeneralPage>()},
      {PageId::GPRS, make<GprsPage>(), &GprsPage::ClearRecords},
      {PageId::Aut_Voz, make<VoicePage>()},
      {PageId::Macros, make<MacrosPage>()},
      {PageId::T_Real_Talvo, make<RealTimePage>()},
      {PageId::Firm, make<FirmwarePage>()},
      {PageId::Terminal, make<TerminalPage>()},
      {PageId::Test, make<TestPage>()},
      {PageId::TestVX2, make<TestVX2Page>()},
  };
}

}  // namespace talvo
