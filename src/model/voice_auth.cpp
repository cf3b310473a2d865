/*
 * Carries the authorised telephone numbers between the configuration file, the record and the list
 * being edited, and computes the check value used to compare the list with the unit's.
 * VoiceAuthEditor drives the flow: LoadData copies the record into the page state and StoreData
 * copies it back, with the macro translated between its number and its list position on the way.
 * Count and Crc are set only by StoreNumbers, so after a file read they still describe the last
 * store.
 */
#include "model/voice_auth.h"

#include <algorithm>

#include "model/config_keys.h"
#include "platform/codec.h"
#include "platform/values.h"

namespace talvo {
namespace {

const QString kSection = QStringLiteral("AUT_VOZ");

QString telKey(int i) { return QStringLiteral("TEL") + numText(i); }

}  // namespace

void VoiceAuthList::StoreNumbers(const QStringList& list) {
  // Writes every entry, so a shorter list leaves no numbers behind from a longer one.
  for (int i = 0; i < kEntries; ++i) Numbers[i] = i < list.size() ? list[i] : QString();
  Count = int16_t(std::min<qsizetype>(list.size(), kEntries));
  // Covers just the entries kept: for a list of 300, Count is 251 and the check value runs over
  // those 251.
  Crc = HeldCrc(VoiceListCrc(list.mid(0, Count)));
}

// Looks at every entry and not at Count, which may not match the numbers after RestoreSection.
QStringList VoiceAuthList::ListEntries() const {
  QStringList out;
  for (const QString& n : Numbers)
    if (!n.isEmpty()) out << n;
  return out;
}

QStringList VoiceAuthList::UploadNumbers() const {
  QStringList out;
  // Entry Count itself is included: after a store of three numbers, entries 0 to 3 are visited and
  // the empty entry 3 is dropped. The min keeps a Count of 251 inside the array.
  for (int j = 0; j <= std::min<int>(Count, kEntries - 1); ++j)
    if (!Numbers[j].isEmpty()) out << Numbers[j];
  return out;
}

// The 253 keys go through one parsed copy of the file (joining the batch of
// a whole-file save or open when one runs) instead of one file pass each.
void VoiceAuthList::SaveSection() const {
  IniBatch batch(ConfigFilePath());
  WriteIni(kSection, QStringLiteral("MACRO"), numText(CallMacro));
  WriteIni(kSection, QStringLiteral("SEND_ACK"), BoolToText(SendAck));
  // Empty entries are written too, so that they replace numbers the file still holds from a longer
  // list.
  for (int i = 0; i < kEntries; ++i) WriteIni(kSection, telKey(i), Numbers[i]);
}

void VoiceAuthList::RestoreSection() {
  IniBatch batch(ConfigFilePath());
  readInt16(kSection, QStringLiteral("MACRO"), CallMacro);
  readBool(kSection, QStringLiteral("SEND_ACK"), SendAck);
  for (int i = 0; i < kEntries; ++i) Numbers[i] = ReadIni(kSection, telKey(i));
}

uint16_t VoiceListCrc(const QStringList& numbers) {
  uint16_t crc = 0xFFFF;
  // With no separator, "12" followed by "3" gives the same value as the single entry "123".
  for (const QString& n : numbers)
    for (QChar c : n) Crc16Update(crc, uint8_t(ansiByte(c)));
  return crc;
}

std::optional<uint16_t> ListCheckValue(const QString& reply) {
  if (!reply.startsWith(QStringLiteral("#B1"))) return std::nullopt;
  uint16_t value = 0;
  // At most four digits are taken, so the value cannot overflow 16 bits. "#B11a2F" runs through 1,
  // 26 and 418 to 6703, which is 0x1A2F.
  for (QChar c : reply.mid(3, 4)) {
    const char16_t u = c.unicode();
    const int digit = (u >= u'0' && u <= u'9')   ? u - u'0'
                      : (u >= u'a' && u <= u'f') ? u - u'a' + 10
                      : (u >= u'A' && u <= u'F') ? u - u'A' + 10
                                                 : -1;
    if (digit < 0) break;
    value = uint16_t(value * 16 + digit);
  }
  return value;
}

QStringList VoiceMacroChoices(const QString& noText) {
  QStringList out{noText};
  for (int m = 0; m < kVoiceMacroChoices - 1; ++m) out << numText(m);
  return out;
}

// Shifted by one because position 0 is "No": -1 gives 0, 39 gives 40, and 40 gives -1.
int VoiceMacroChoice(int16_t callMacro) {
  return callMacro >= -1 && callMacro < kVoiceMacroChoices - 1 ? callMacro + 1 : -1;
}

int16_t VoiceMacroFromChoice(int choice, int16_t previous) {
  return choice >= 0 && choice < kVoiceMacroChoices ? int16_t(choice - 1) : previous;
}

VoiceNumberList::AddResult VoiceNumberList::add(const QString& text) {
  if (text.isEmpty()) return AddResult::NothingToAdd;
  if (!IsIntText(text)) return AddResult::Invalid;
  // Uses >= because setNumbers has no limit and a file can fill all 251 entries.
  if (numbers_.size() >= VoiceAuthList::kMaxNumbers) return AddResult::Full;
  numbers_ << text;
  return AddResult::Added;
}

bool VoiceNumberList::removeAt(int index) {
  if (index < 0 || index >= numbers_.size()) return false;
  numbers_.removeAt(index);
  return true;
}

VoiceNumberList::SearchResult VoiceNumberList::search(const QString& text, int* found) const {
  if (text.isEmpty()) return SearchResult::NothingToSearch;
  if (!IsIntText(text)) return SearchResult::Invalid;
  // Compares text, not value, so "0123" does not find "123".
  const qsizetype at = numbers_.indexOf(text);
  if (at < 0) return SearchResult::NotFound;
  if (found) *found = int(at);
  return SearchResult::Found;
}

VoiceListNotice NoticeFor(VoiceNumberList::AddResult result) {
  switch (result) {
    case VoiceNumberList::AddResult::Invalid:
      return {QStringLiteral("Numero de telefono invalido"), MsgIcon::Warning};
    case VoiceNumberList::AddResult::Full:
      return {QStringLiteral("Imposible añadir, se ha alcanzado el numero maximo de entradas en "
                             "la lista de numeros autorizados"),
              MsgIcon::Information};
    default:
      return {};
  }
}

VoiceListNotice NoticeFor(VoiceNumberList::SearchResult result) {
  switch (result) {
    case VoiceNumberList::SearchResult::Invalid:
      return NoticeFor(VoiceNumberList::AddResult::Invalid);
    case VoiceNumberList::SearchResult::NotFound:
      return {QStringLiteral("No se ha encontrado"), MsgIcon::Warning};
    default:
      return {};
  }
}

void VoiceAuthEditor::FirstLoad() {
  // Changes the record itself, so a macro it held before the first load is lost.
  record_.CallMacro = -1;
  LoadData();
}

void VoiceAuthEditor::Clear() {
  list.clear();
  macroChoice = 0;
  holdList_ = true;
}

void VoiceAuthEditor::LoadData() {
  list.setNumbers(record_.ListEntries());
  macroChoice = VoiceMacroChoice(record_.CallMacro);
  sendAck = record_.SendAck == -1;
  holdList_ = false;
}

void VoiceAuthEditor::StoreData() {
  if (!holdList_) record_.StoreNumbers(list.numbers());
  // Passing the old value lets a macro outside the list survive: 77 loads as position -1 and is
  // stored again as 77.
  record_.CallMacro = VoiceMacroFromChoice(macroChoice, record_.CallMacro);
  record_.SendAck = sendAck ? -1 : 0;
}

void VoiceAuthEditor::SaveConf() {
  StoreData();
  record_.SaveSection();
}

void VoiceAuthEditor::RestoreConf() {
  Clear();
  record_.RestoreSection();
  // Has to come after RestoreSection; it also lifts the hold on the list that Clear set.
  LoadData();
}

}  // namespace talvo
