#pragma once
// The telephone numbers allowed to trigger the unit by a voice call: the
// record of the configuration model, its check value and file section, and
// the voice-call page's state and rules apart from its widgets.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

#include "platform/dialogs.h"

namespace talvo {

// The record. Numbers are contiguous from entry 0 as the page stores them;
// the entries after the last one are empty.
struct VoiceAuthList {
  static constexpr int kMaxNumbers = 250;  // what the page lets the list hold
  static constexpr int kEntries = 251;     // entries 0..250 of Numbers

  std::array<QString, kEntries> Numbers;
  int16_t CallMacro = 0;  // -1 none, 0..39 the macro; the page sets -1 when first loaded
  int16_t SendAck = 0;    // -1 acknowledge the call
  int16_t Count = 0;      // list entries at the last store
  int32_t Crc = 0;        // check value at the last store, sign-extended from 16 bits

  // The list part of the page's store: entry i := list[i] (empty past the
  // list; a list longer than 251 entries keeps its first 251), Count, and
  // Crc over the list.
  void StoreNumbers(const QStringList& list);
  // The list as the page shows it: the non-empty entries in entry order (a
  // gap left by a file closes up).
  QStringList ListEntries() const;
  // What the upload sends: the non-empty entries 0 to Count, never beyond
  // entry 250.
  QStringList UploadNumbers() const;

  // Section "AUT_VOZ" of the configuration file (ConfigFilePath): "MACRO",
  // "SEND_ACK", then "TEL 0" to "TEL 250", every key every time.
  void SaveSection() const;
  // Reads the same keys: a missing "MACRO" gives 0, one that does not fit
  // keeps CallMacro; "SEND_ACK" true only for exactly "True"; a missing
  // "TEL" key gives an empty entry. Count and Crc are left for the next
  // store.
  void RestoreSection();
};

// CRC-16/MODBUS from 0xFFFF without final XOR over the characters of all
// entries in order, nothing between them, one byte per character (its
// Windows-1252 byte, the byte the serial line carries). 0xFFFF for none.
uint16_t VoiceListCrc(const QStringList& numbers);
// The CRC as the record holds it: 0x8000..0xFFFF as -32768..-1.
inline int32_t HeldCrc(uint16_t crc) { return int16_t(crc); }

// The unit's answer to the check request, "#B1" and up to four hexadecimal
// digits (either case; reading stops at the first other character, no
// digit reads 0). Empty when the answer does not begin with "#B1".
std::optional<uint16_t> ListCheckValue(const QString& reply);
// The comparison of the upload: the 16-bit values.
inline bool CheckValueMatches(int32_t heldCrc, uint16_t unitValue) {
  return uint16_t(heldCrc) == unitValue;
}

// The macro choice: position 0 "No" (-1), positions 1..40 the macros 0..39.
constexpr int kVoiceMacroChoices = 41;
// The list's texts: noText (the page's translated "No"), then " 0" to " 39".
QStringList VoiceMacroChoices(const QString& noText);
// The position that shows a CallMacro; -1 (nothing selected) for a value
// outside -1..39.
int VoiceMacroChoice(int16_t callMacro);
// The CallMacro a position stands for, by position (never by text); with
// nothing selected (-1 or outside the list) the previous value stays.
int16_t VoiceMacroFromChoice(int choice, int16_t previous);

// The page's list of numbers, in list order, with its rules.
class VoiceNumberList {
 public:
  enum class AddResult { NothingToAdd, Invalid, Full, Added };
  enum class SearchResult { NothingToSearch, Invalid, NotFound, Found };

  // Appends the text as typed: not when it is empty (nothing happens), not
  // integer text (Invalid), or the list already holds 250 numbers (Full).
  // The same number may stand more than once.
  AddResult add(const QString& text);
  // Removes entry `index`; false (nothing removed) for no such entry.
  bool removeAt(int index);
  // The first entry from the top equal to the text, into *found.
  SearchResult search(const QString& text, int* found = nullptr) const;

  const QStringList& numbers() const { return numbers_; }
  int size() const { return int(numbers_.size()); }
  void setNumbers(const QStringList& numbers) { numbers_ = numbers; }
  void clear() { numbers_.clear(); }

 private:
  QStringList numbers_;
};

// The message a result calls for (source text for T(), shown with OK and
// no title of its own); empty text for none.
struct VoiceListNotice {
  QString text;
  MsgIcon icon = MsgIcon::None;
};
VoiceListNotice NoticeFor(VoiceNumberList::AddResult result);
VoiceListNotice NoticeFor(VoiceNumberList::SearchResult result);

// The voice-call page's state apart from its widgets: what the list box,
// the macro list and the acknowledgement box hold, and the page's Clear,
// LoadData and StoreData between them and the record. The page shows this
// state and hands the user's changes back to it.
//
// A configuration read clears the page but never loads it again, and the
// list is not part of the read: after a Clear the list shown is empty while
// the record keeps its numbers, so the store leaves Numbers, Count and Crc
// alone until LoadData has shown the record again. A file open, which
// clears and then loads, is unaffected.
class VoiceAuthEditor {
 public:
  explicit VoiceAuthEditor(VoiceAuthList& record) : record_(record) {}

  VoiceNumberList list;  // the list box
  int macroChoice = 0;   // position in the macro list; -1 none selected
  bool sendAck = false;  // the acknowledgement box

  // First load of the page: CallMacro := -1, then LoadData.
  void FirstLoad();
  // The list emptied and "No" selected; the acknowledgement box and the
  // record untouched.
  void Clear();
  // Record into the state.
  void LoadData();
  // State into the record (the list skipped after a Clear, see above).
  void StoreData();
  // StoreData, then the file section.
  void SaveConf();
  // Clear, the file section into the record, LoadData.
  void RestoreConf();

  bool listHeldBack() const { return holdList_; }

 private:
  VoiceAuthList& record_;
  bool holdList_ = false;
};

}  // namespace talvo
