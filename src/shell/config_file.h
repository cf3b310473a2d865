#pragma once
// The whole-file save and open of the configuration file, with their file
// dialogs; the key access the pages' sections use is the model's
// (model/config_keys.h).
#include <QString>
#include <array>
#include <functional>

#include "model/config_keys.h"
#include "shell/config_page.h"

namespace talvo {

// The whole-file commands of the main window.
class ConfigFileCommands {
 public:
  // The pages in the order of the whole-file save and open. The MODBUS,
  // auxiliary-input and cathodic-protection pages have file sections of
  // their own that these commands leave out.
  static constexpr std::array<PageId, 15> kFileOrder = {
      PageId::E_Analog, PageId::Caudal, PageId::E_Digital, PageId::CTimer,  PageId::WTimer,
      PageId::MTimer,   PageId::LTimer, PageId::General,   PageId::Grupos,  PageId::Macros,
      PageId::GPRS,     PageId::Flags,  PageId::E_Math,    PageId::Aut_Voz, PageId::E_OneWire};

  // modelName titles the message boxes; fileTag is the header value
  // ("KTV640"); both come from the edition profile.
  ConfigFileCommands(PageRegistry& pages, QString modelName, QString fileTag);

  // Whole-file save into ConfigFilePath: the header, then each page's
  // SaveConf. A write the system refuses is reported and leaves the old file
  // as it was; false then.
  bool SaveConf();
  // Whole-file open from ConfigFilePath: the header check, then each page's
  // RestoreConf. A file whose "VERSION" is not the file tag (exact case) is
  // refused with a message and nothing changes; false then.
  bool RestoreConf();

  // The toolbar's "Abrir" and "Guardar": the file dialog, ConfigFilePath,
  // then the whole-file open or save. A cancelled dialog changes nothing.
  void OpenConfigFile();
  void SaveConfigFile();

  // Runs after an open that passed the header check: the general page's
  // SMS-centre check, the first authorised number, the focus.
  std::function<void()> afterOpen;

  // "Archivo de configuracion ZKR (*.zkr)|*.zkr|Todos los ficheros (*.*)|*.*",
  // translated.
  static QString fileFilter();

 private:
  PageRegistry& pages_;
  QString modelName_;
  QString fileTag_;
};

}  // namespace talvo
