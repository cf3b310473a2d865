/*
 * Routes every key access either to a parsed document in memory or directly to the file on disk.
 * An IniBatch loads its file once and registers its state in a shared list; the read and write
 * functions search that list on each call and use the disk when no batch matches. Committing
 * removes the state from the list and saves the document if it changed. The typed readers sit on
 * top and store a value only when it converts.
 */
#include "model/config_keys.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <vector>

#include "platform/ini.h"
#include "platform/values.h"

namespace talvo {

struct IniBatch::State {
  QString path;
  QString absolutePath;
  IniDocument doc;
  IniLoad load = IniLoad::Missing;
  QString loadError;
};

namespace {

QString g_configFilePath;
// The batches in force, innermost last.
std::vector<IniBatch::State*> g_batches;

// Makes "conf/../a.ini" and "a.ini" compare equal; symbolic links are not resolved.
QString absolute(const QString& path) {
  return path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The exact text is tried first, which avoids building absolute paths in the common case. The
// second pass lets a relative and an absolute spelling of one file share a document; an empty path
// can match only by its text.
IniBatch::State* batchFor(const QString& file) {
  if (g_batches.empty()) return nullptr;
  for (auto it = g_batches.rbegin(); it != g_batches.rend(); ++it)
    if ((*it)->path == file) return *it;
  const QString abs = absolute(file);
  for (auto it = g_batches.rbegin(); it != g_batches.rend(); ++it)
    if (!abs.isEmpty() && (*it)->absolutePath == abs) return *it;
  return nullptr;
}

template <typename Field, typename Convert>
bool readField(const QString& section, const QString& key, Field& field, Convert convert) {
  const auto v = convert(Val(ReadIni(section, key)));
  // The field is untouched here, so 300 read into a byte field leaves the earlier value and
  // reports false.
  if (!v) return false;
  field = *v;
  return true;
}

}  // namespace

const QString& ConfigFilePath() { return g_configFilePath; }
// A batch in force stays bound to the path it was opened with, so after a switch to another file
// the key calls no longer reach it.
void SetConfigFilePath(const QString& path) { g_configFilePath = path; }

bool IniWriteString(const QString& section, const QString& key, const QString& value,
                    const QString& file) {
  if (IniBatch::State* batch = batchFor(file)) {
    batch->doc.setValue(section, key, value);
    return true;
  }
  return writeProfileString(file, section, key, value);
}

QString IniReadString(const QString& section, const QString& key, const QString& file) {
  if (IniBatch::State* batch = batchFor(file)) return batch->doc.value(section, key);
  return readProfileString(file, section, key);
}

void WriteIni(const QString& section, const QString& key, const QString& value) {
  IniWriteString(section, key, value, g_configFilePath);
}

QString ReadIni(const QString& section, const QString& key) {
  return IniReadString(section, key, g_configFilePath);
}

QString BoolToText(int16_t b) { return b == -1 ? QStringLiteral("True") : QStringLiteral("False"); }

int16_t TextToBool(const QString& s) { return s == u"True" ? -1 : 0; }

bool readInt16(const QString& section, const QString& key, int16_t& field) {
  return readField(section, key, field, toInt16);
}
bool readInt32(const QString& section, const QString& key, int32_t& field) {
  return readField(section, key, field, toInt32);
}
bool readByte(const QString& section, const QString& key, uint8_t& field) {
  return readField(section, key, field, toByte);
}
bool readSingle(const QString& section, const QString& key, float& field) {
  return readField(section, key, field, toSingle);
}
void readBool(const QString& section, const QString& key, int16_t& field) {
  field = TextToBool(ReadIni(section, key));
}

IniBatch::IniBatch(const QString& file) {
  // state_ stays null, which is what makes commit and the destructor of a joined batch do nothing.
  if (batchFor(file)) return;  // joins the batch already in force
  state_ = new State;
  state_->path = file;
  state_->absolutePath = absolute(file);
  state_->load = loadIni(file, state_->doc, &state_->loadError);
  g_batches.push_back(state_);
}

IniBatch::~IniBatch() {
  if (!state_) return;
  // Must come before the delete: commit takes the pointer off g_batches, so no later lookup can
  // find a freed state.
  commit();
  delete state_;
}

IniLoad IniBatch::load() const {
  return state_ ? state_->load : IniLoad::Ok;
}

bool IniBatch::commit(QString* error) {
  if (!state_) return true;
  const auto it = std::find(g_batches.begin(), g_batches.end(), state_);
  if (it == g_batches.end()) return true;  // committed before
  // Removed before the checks below, so whatever their outcome, later key calls go to the disk or
  // to another batch.
  g_batches.erase(it);
  if (!state_->doc.modified()) return true;
  // Missing is accepted because saving then creates the file. After any other load failure the
  // document may lack keys the file still has, and saving would replace them.
  if (state_->load != IniLoad::Ok && state_->load != IniLoad::Missing) {
    if (error) *error = state_->loadError;
    return false;
  }
  return saveIni(state_->path, state_->doc, error);
}

}  // namespace talvo
