#pragma once
// The configuration file layer: the key access every page uses, the text
// forms of Booleans, the header of a configuration file and the whole-file
// save and open with their file dialogs.
//
// Pages write and read one key per call:
//   WriteIni(QStringLiteral("CAUDAL") + numText(i), QStringLiteral("NOMBRE"), rec.name);
//   readInt16(section, QStringLiteral("HABIL( 0)"), rec.enabled);  // skipped if it does not fit
// While a whole-file command runs, an IniBatch keeps the file parsed in
// memory, so each of those calls is a lookup; outside a batch every call
// reads (and a write rewrites) the file on disk.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "platform/ini.h"
#include "shell/config_page.h"

namespace talvo {

// The configuration file every page's SaveConf and RestoreConf uses; set by
// the open and save commands before they run. Initially empty.
const QString& ConfigFilePath();
void SetConfigFilePath(const QString& path);

// One key of a named file, with the profile calls' results (update in place,
// names without regard to case, "KEY=" for an empty value, read back trimmed
// and unquoted, at most 254 characters, "" when missing). The write's result
// is false when the system refused it (outside a batch; a batch reports at
// its end).
bool IniWriteString(const QString& section, const QString& key, const QString& value,
                    const QString& file);
QString IniReadString(const QString& section, const QString& key, const QString& file);

// The same on ConfigFilePath: what page code calls.
void WriteIni(const QString& section, const QString& key, const QString& value);
QString ReadIni(const QString& section, const QString& key);

// Booleans of the model (-1 true, 0 false) in files: "True" only for -1, and
// only the exact text "True" reads back as -1.
QString BoolToText(int16_t b);
int16_t TextToBool(const QString& s);

// Restore helpers: read a key from ConfigFilePath into a field by the numeric
// reading, halves to even. A value that does not fit the field leaves the
// field as it was and gives false, so the restore goes on with the next
// field. A missing key reads as "" and so as 0.
bool readInt16(const QString& section, const QString& key, int16_t& field);
bool readInt32(const QString& section, const QString& key, int32_t& field);
bool readByte(const QString& section, const QString& key, uint8_t& field);
bool readSingle(const QString& section, const QString& key, float& field);
// A Boolean field through TextToBool (always fits).
void readBool(const QString& section, const QString& key, int16_t& field);

// Within the life of a batch every key access to its file goes to one
// document parsed at the start, and the file is written once, by commit(),
// when a key changed. A batch on a file that another batch already holds
// joins it (its commit does nothing). UI thread only.
class IniBatch {
 public:
  explicit IniBatch(const QString& file);
  ~IniBatch();  // commits what is still pending, silently
  IniBatch(const IniBatch&) = delete;
  IniBatch& operator=(const IniBatch&) = delete;

  // Writes the document if a key changed, through a temporary file renamed
  // into place. False with the reason when the file could not be read at the
  // start (then nothing is written, so its content is not lost) or the
  // system refused the write; the file is then left as it was.
  bool commit(QString* error = nullptr);
  // How the file was read at the start (Ok for a batch that joined another).
  IniLoad load() const;

  struct State;  // the parsed file, internal to the layer

 private:
  State* state_ = nullptr;  // null for a batch that joined another
};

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
