#pragma once
// The contract of every configuration page, and the registry through which
// start-up, navigation, the whole-file save and open and the configuration
// transfer reach the pages without knowing their insides.
#include <cstdint>
#include <functional>

class QWidget;

namespace talvo {

// Every page of the tool, configuration pages and shown-only pages alike.
enum class PageId {
  Caudal, E_Digital, E_Analog, E_Aux, E_MODBUS, E_OneWire, E_Math, Flags,
  CTimer, WTimer, MTimer, LTimer, Grupos, Anodix, General, GPRS, Aut_Voz, Macros,
  T_Real_Talvo, Firm, Terminal, Test, TestVX2,
};

class ConfigPage {
 public:
  virtual ~ConfigPage() = default;
  // Every caption from its source text through the translation table.
  virtual void LoadText() = 0;
  // Stores the controls into the record on display, makes NewIndex the one
  // on display and runs the load step again (the macro page has none).
  virtual void ChangeIndex(int16_t newIndex) { (void)newIndex; }
  // The page's records to their defaults, shown.
  virtual void Clear() = 0;
  // The record on display into the controls.
  virtual void LoadData() = 0;
  // Stores the controls, then writes the page's sections into the
  // configuration file.
  virtual void SaveConf() = 0;
  // Clears, reads the page's sections from the configuration file, shows.
  virtual void RestoreConf() = 0;
  // What the user has typed into boxes that Clear empties and no record
  // holds (a number not yet added, say): the call returned puts it back.
  // Empty for a page without such boxes.
  virtual std::function<void()> keepTyping() { return {}; }
};

// Pages are created on first use: the first time they are shown or hidden,
// or the first time an operation touches their controls. An operation that
// touches only records never creates a page.
class PageRegistry {
 public:
  virtual ~PageRegistry() = default;
  // The page as a configuration page (created on first use); nullptr for a
  // page that is not one (T_Real_Talvo, Firm, Terminal, Test, TestVX2).
  virtual ConfigPage* configPage(PageId id) = 0;
  // The page's window (created on first use).
  virtual QWidget* widget(PageId id) = 0;
  virtual bool exists(PageId id) const = 0;
  // The page's Clear. A page whose Clear touches only records (GPRS) is not
  // created for it: its records are reset without the page.
  virtual void clear(PageId id) {
    if (ConfigPage* p = configPage(id)) p->Clear();
  }
};

}  // namespace talvo
