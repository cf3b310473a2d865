#pragma once
// The configuration file as the records see it: the key access every file
// section uses, and the text forms of Booleans.
//
// A record's section is written and read one key per call:
//   WriteIni(QStringLiteral("CAUDAL") + numText(i), QStringLiteral("NOMBRE"), rec.name);
//   readInt16(section, QStringLiteral("HABIL( 0)"), rec.enabled);  // skipped if it does not fit
// While a whole-file command runs, an IniBatch keeps the file parsed in
// memory, so each of those calls is a lookup; outside a batch every call
// reads (and a write rewrites) the file on disk.
#include <QString>
#include <cstdint>

#include "platform/ini.h"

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

}  // namespace talvo
