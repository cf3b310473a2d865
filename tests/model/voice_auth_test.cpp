/*
 * Tests the list of authorised voice numbers at its three levels: the VoiceAuthList record, the
 * VoiceNumberList edited on the page, and the VoiceAuthEditor that moves data between them and the
 * file. Numbers go from the page list into the record on StoreData, which also sets Count and Crc,
 * and from there into the section AUT_VOZ. The file holds neither Count nor Crc, so after a
 * restore they are out of step until the next store. The checksum is compared with a separate CRC
 * routine in this file, so the two must not be made to share code.
 */
#include "model/voice_auth.h"

#include <gtest/gtest.h>

#include "model/config_keys.h"
#include "support/qt_print.h"
#include "support/temp_config_file.h"

namespace talvo {
namespace {

// CRC-16/MODBUS written out bit by bit over the bytes, apart from the
// tool's routine: 0xFFFF, reflected 0xA001, no final XOR.
uint16_t modbusCrc(const QByteArray& bytes) {
  unsigned crc = 0xFFFF;
  for (char b : bytes) {
    // Without the cast, a char above 0x7F could be sign-extended and flip bits above the low byte.
    crc ^= uchar(b);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1u) ? 0xA001u : 0u);
  }
  return uint16_t(crc);
}

// The index is appended without padding, so entry 0 is 60000 and entry 250 is 6000250. The texts
// are distinct, which lets a test tell which entries were kept.
QStringList numbersFrom(int count, const QString& prefix = QStringLiteral("6000")) {
  QStringList out;
  for (int i = 0; i < count; ++i) out << prefix + QString::number(i);
  return out;
}

// The CRC runs over the numbers joined without a separator, so the list 1234, 56789 has the same
// value as the single number 123456789. Blanks inside an entry count as well.
TEST(VoiceListCrc, AgainstAnIndependentCrc) {
  EXPECT_EQ(VoiceListCrc({}), 0xFFFF);
  EXPECT_EQ(VoiceListCrc({QStringLiteral("123456789")}), 0x4B37);  // the published check
  const QStringList lists[] = {
      {QStringLiteral("1234"), QStringLiteral("56789")},
      {QStringLiteral("+34600111222"), QStringLiteral(" 600 "), QStringLiteral("600")},
      {QStringLiteral("1")},
      {QStringLiteral("2")},
      numbersFrom(250),
  };
  bool negativeSeen = false;
  for (const QStringList& list : lists) {
    const uint16_t expected = modbusCrc(list.join(QString()).toLatin1());
    EXPECT_EQ(VoiceListCrc(list), expected) << list.join(u',').toStdString();
    VoiceAuthList rec;
    rec.StoreNumbers(list);
    // Crc holds the 16-bit value sign-extended: 0xFFFF is stored as -1, while 0x4B37 stays 19255.
    EXPECT_EQ(rec.Crc, int32_t(int16_t(expected)));
    negativeSeen |= rec.Crc < 0;
  }
  EXPECT_TRUE(negativeSeen) << "no case above 0x7FFF: the sign extension went untested";
}

TEST(VoiceAuthList, StoreFillsEntriesCountAndCrc) {
  VoiceAuthList rec;
  // The new list is shorter than this position, so the entry goes away only if the store also
  // empties what lies behind the last number.
  rec.Numbers[7] = QStringLiteral("stale");
  rec.StoreNumbers({QStringLiteral("600"), QStringLiteral("600"), QStringLiteral("700")});
  EXPECT_EQ(rec.Count, 3);
  EXPECT_EQ(rec.Numbers[1], "600");
  EXPECT_EQ(rec.Numbers[2], "700");
  for (int i = 3; i < VoiceAuthList::kEntries; ++i) EXPECT_TRUE(rec.Numbers[i].isEmpty()) << i;
  EXPECT_EQ(rec.Crc, int16_t(modbusCrc("600600700")));

  rec.StoreNumbers({});
  EXPECT_EQ(rec.Count, 0);
  EXPECT_EQ(rec.Crc, -1);  // 0xFFFF
  EXPECT_TRUE(rec.Numbers[0].isEmpty());

  rec.StoreNumbers(numbersFrom(260));  // never from the page, at most 251 kept
  EXPECT_EQ(rec.Count, 251);
  EXPECT_EQ(rec.Numbers[250], "6000250");
  // The checksum covers just the 251 numbers kept, not the 260 passed in, so that it agrees with
  // what the record holds.
  EXPECT_EQ(rec.Crc, int16_t(VoiceListCrc(numbersFrom(251))));
}

// The upload range includes the entry at index Count, one more than the numbers stored. That entry
// is normally empty and gives no line, so the extra step shows only when something was put there.
TEST(VoiceAuthList, UploadSendsEntriesZeroToCount) {
  VoiceAuthList rec;
  rec.StoreNumbers({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
  EXPECT_EQ(rec.UploadNumbers(), QStringList({"1", "2", "3"}));
  rec.Numbers[3] = QStringLiteral("added since");  // entry Count itself goes too
  rec.Numbers[4] = QStringLiteral("beyond");
  EXPECT_EQ(rec.UploadNumbers(), QStringList({"1", "2", "3", "added since"}));
  rec.Numbers[1].clear();  // a gap gives no line
  EXPECT_EQ(rec.UploadNumbers(), QStringList({"1", "3", "added since"}));

  rec.StoreNumbers({});
  EXPECT_TRUE(rec.UploadNumbers().isEmpty());
  // A negative Count yields nothing, even with entry 0 filled.
  rec.Count = -5;
  rec.Numbers[0] = QStringLiteral("9");
  EXPECT_TRUE(rec.UploadNumbers().isEmpty());

  rec.StoreNumbers(numbersFrom(251));
  rec.Count = 32000;  // never read beyond entry 250
  EXPECT_EQ(rec.UploadNumbers(), numbersFrom(251));
}

// Count is never set here: the list goes by which entries hold text, and gaps close up without
// changing the order.
TEST(VoiceAuthList, ListShowsTheNonEmptyEntriesInOrder) {
  VoiceAuthList rec;
  rec.Numbers[0] = QStringLiteral("a");
  rec.Numbers[2] = QStringLiteral("b");
  rec.Numbers[250] = QStringLiteral("c");
  EXPECT_EQ(rec.ListEntries(), QStringList({"a", "b", "c"}));
}

// Reading starts after #B1 and stops at the first character that is no hex digit or after four
// digits, so #B112;x gives 0x12 and #B112345 gives 0x1234. No digits at all is the value 0,
// whereas a different prefix gives no value.
TEST(ListCheckValue, ReadsUpToFourHexDigits) {
  struct Case {
    const char* reply;
    std::optional<uint16_t> value;
  } cases[] = {
      {"#B1FFFF", 0xFFFF}, {"#B1ffff", 0xFFFF}, {"#B14b37", 0x4B37}, {"#B14B3", 0x4B3},
      {"#B1", 0},          {"#B1G12", 0},       {"#B112;x", 0x12},   {"#B112345", 0x1234},
      {"#B91", {}},        {"", {}},            {"B1FFFF", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ListCheckValue(c.reply), c.value) << c.reply;
  // The stored checksum is sign-extended and the reply is not, so -1 has to match 0xFFFF; a plain
  // integer comparison would fail for values above 0x7FFF.
  EXPECT_TRUE(CheckValueMatches(-1, 0xFFFF));
  EXPECT_TRUE(CheckValueMatches(0x4B37, 0x4B37));
  EXPECT_FALSE(CheckValueMatches(-1, 0x7FFF));
}

// Blanks around a number and a leading sign are accepted, and the text is stored with them. Blanks
// alone are invalid, unlike empty text, which is just nothing to add.
TEST(VoiceNumberList, AddRefusesEmptyInvalidAndTheTwoHundredFiftyFirst) {
  struct Case {
    const char* text;
    VoiceNumberList::AddResult result;
  } cases[] = {
      {"", VoiceNumberList::AddResult::NothingToAdd},
      {"600111222", VoiceNumberList::AddResult::Added},
      {" +34600111222 ", VoiceNumberList::AddResult::Added},
      {"-600", VoiceNumberList::AddResult::Added},
      {"600.1", VoiceNumberList::AddResult::Invalid},
      {"600,1", VoiceNumberList::AddResult::Invalid},
      {"60a", VoiceNumberList::AddResult::Invalid},
      {"   ", VoiceNumberList::AddResult::Invalid},
  };
  VoiceNumberList list;
  QStringList added;
  for (const Case& c : cases) {
    EXPECT_EQ(list.add(QString::fromLatin1(c.text)), c.result) << c.text;
    if (c.result == VoiceNumberList::AddResult::Added) added << QString::fromLatin1(c.text);
  }
  EXPECT_EQ(list.numbers(), added);  // stored as typed

  // Starts one below the limit of 250, so the first add fits and the second is refused until a
  // removal makes room. The record itself can hold 251.
  list.setNumbers(numbersFrom(249));
  EXPECT_EQ(list.add(QStringLiteral("1")), VoiceNumberList::AddResult::Added);
  EXPECT_EQ(list.add(QStringLiteral("2")), VoiceNumberList::AddResult::Full);
  EXPECT_EQ(list.size(), 250);
  EXPECT_TRUE(list.removeAt(0));
  EXPECT_EQ(list.add(QStringLiteral("2")), VoiceNumberList::AddResult::Added);
  EXPECT_EQ(list.numbers().last(), "2");
  // The list is full again here, so the result shows that the text is checked before the room.
  EXPECT_EQ(list.add(QStringLiteral("1.5")), VoiceNumberList::AddResult::Invalid);
}

// Positions outside 0 to size - 1 are refused and change nothing. A search that finds nothing
// leaves the caller's index as it was.
TEST(VoiceNumberList, DeleteAndSearch) {
  VoiceNumberList list;
  list.setNumbers({QStringLiteral("600"), QStringLiteral("700"), QStringLiteral("700")});
  EXPECT_FALSE(list.removeAt(-1));
  EXPECT_FALSE(list.removeAt(3));
  EXPECT_EQ(list.size(), 3);

  int found = -1;
  EXPECT_EQ(list.search(QStringLiteral("700"), &found), VoiceNumberList::SearchResult::Found);
  EXPECT_EQ(found, 1);  // the upper of two equal numbers
  found = -1;
  EXPECT_EQ(list.search(QStringLiteral(" 700"), &found), VoiceNumberList::SearchResult::NotFound);
  EXPECT_EQ(found, -1);  // exact text only
  EXPECT_EQ(list.search(QString()), VoiceNumberList::SearchResult::NothingToSearch);
  EXPECT_EQ(list.search(QStringLiteral("7,0")), VoiceNumberList::SearchResult::Invalid);

  // Removing the upper of the equal numbers moves the other one up, so the same search finds
  // position 1 again.
  EXPECT_TRUE(list.removeAt(1));
  EXPECT_EQ(list.numbers(), QStringList({"600", "700"}));
  EXPECT_EQ(list.search(QStringLiteral("700"), &found), VoiceNumberList::SearchResult::Found);
  EXPECT_EQ(found, 1);
}

TEST(VoiceNumberList, Notices) {
  using A = VoiceNumberList::AddResult;
  using S = VoiceNumberList::SearchResult;
  EXPECT_EQ(NoticeFor(A::Invalid).text, "Numero de telefono invalido");
  EXPECT_EQ(NoticeFor(A::Invalid).icon, MsgIcon::Warning);
  EXPECT_EQ(NoticeFor(S::Invalid).text, "Numero de telefono invalido");
  EXPECT_EQ(NoticeFor(A::Full).icon, MsgIcon::Information);
  EXPECT_TRUE(NoticeFor(A::Full).text.startsWith(QString::fromUtf8("Imposible añadir, ")));
  EXPECT_EQ(NoticeFor(S::NotFound).text, "No se ha encontrado");
  // An empty text stands for an outcome that needs no message.
  for (A a : {A::NothingToAdd, A::Added}) EXPECT_TRUE(NoticeFor(a).text.isEmpty());
  for (S s : {S::NothingToSearch, S::Found}) EXPECT_TRUE(NoticeFor(s).text.isEmpty());
}

// Position 0 means no macro, so the choice is the macro number plus one: -1 gives 0 and 39 gives
// 40. A macro beyond 39 or below -1 has no position and gives -1. On the way back, the second
// argument is the value to keep when the position is not in the list.
TEST(VoiceMacroChoice, ByPositionNeverByText) {
  const QStringList choices = VoiceMacroChoices(QStringLiteral("Ninguna"));
  ASSERT_EQ(choices.size(), kVoiceMacroChoices);
  EXPECT_EQ(choices[0], "Ninguna");
  EXPECT_EQ(choices[1], " 0");
  EXPECT_EQ(choices[40], " 39");

  struct Case {
    int16_t macro;
    int choice;
  } cases[] = {{-1, 0}, {0, 1}, {39, 40}, {40, -1}, {-2, -1}, {32767, -1}};
  for (const Case& c : cases) EXPECT_EQ(VoiceMacroChoice(c.macro), c.choice) << c.macro;
  EXPECT_EQ(VoiceMacroFromChoice(0, 12), -1);
  EXPECT_EQ(VoiceMacroFromChoice(1, 12), 0);
  EXPECT_EQ(VoiceMacroFromChoice(40, 12), 39);
  EXPECT_EQ(VoiceMacroFromChoice(-1, 77), 77);  // a value from a file outside the list is kept
  EXPECT_EQ(VoiceMacroFromChoice(41, 77), 77);
}

class VoiceAuthFileTest : public testing::Test {
 protected:
  void put(const QByteArray& bytes) { file_.put(bytes); }
  QByteArray file() const { return file_.bytes(); }

  test::TempConfigFile file_;
};

TEST_F(VoiceAuthFileTest, SectionRoundTrip) {
  VoiceAuthList saved;
  saved.StoreNumbers({QStringLiteral("600111222"), QStringLiteral(" +34 "), QStringLiteral("7")});
  saved.CallMacro = 39;
  saved.SendAck = -1;
  saved.SaveSection();
  // This copy is taken before the second save, so the later check for the quoted TEL 1 line still
  // looks at the first one.
  const QByteArray bytes = file();
  for (const char* line : {"[AUT_VOZ]\r\nMACRO= 39\r\nSEND_ACK=True\r\nTEL 0=600111222\r\n",
                           "TEL 2=7\r\nTEL 3=\r\n", "TEL 250=\r\n"})
    EXPECT_TRUE(bytes.contains(line)) << line;
  EXPECT_FALSE(bytes.contains("TEL 251"));

  VoiceAuthList read;
  // Values that no restore would produce, to show that Count and Crc are left alone.
  read.Count = 99;
  read.Crc = 1234;
  read.RestoreSection();
  EXPECT_TRUE(bytes.contains("TEL 1=\" +34 \"\r\n"));  // blanks around kept in quotes
  EXPECT_EQ(read.Numbers, saved.Numbers);
  EXPECT_EQ(read.CallMacro, 39);
  EXPECT_EQ(read.SendAck, -1);
  EXPECT_EQ(read.Count, 99);  // left for the next store
  EXPECT_EQ(read.Crc, 1234);

  saved.CallMacro = -1;
  saved.SendAck = 0;
  saved.SaveSection();
  EXPECT_TRUE(file().contains("MACRO=-1\r\nSEND_ACK=False\r\n"));
  read.RestoreSection();
  EXPECT_EQ(read.CallMacro, -1);
  EXPECT_EQ(read.SendAck, 0);
}

TEST_F(VoiceAuthFileTest, RestoreOfMissingAndUnfitValues) {
  put("[General]\r\nVERSION=KTV640\r\n");
  VoiceAuthList rec;
  rec.StoreNumbers({QStringLiteral("1")});
  rec.CallMacro = -1;
  rec.SendAck = -1;
  rec.RestoreSection();
  EXPECT_TRUE(rec.ListEntries().isEmpty());
  EXPECT_EQ(rec.CallMacro, 0);  // macro 0, not "No"
  EXPECT_EQ(rec.SendAck, 0);

  // The flag must be written exactly True, so the lower-case form reads as 0. TEL 0 is missing,
  // which leaves a gap before entry 1.
  put("[AUT_VOZ]\r\nMACRO=99999\r\nSEND_ACK=true\r\nTEL 1=5\r\n");
  rec.CallMacro = 7;
  rec.RestoreSection();
  EXPECT_EQ(rec.CallMacro, 7);  // does not fit: kept, the restore goes on
  EXPECT_EQ(rec.SendAck, 0);
  EXPECT_EQ(rec.Numbers[1], "5");
  EXPECT_EQ(rec.ListEntries(), QStringList({"5"}));
}

// The page's state: a configuration read (Clear without LoadData) shows an
// empty list, but no store empties the record until the record is shown.
TEST_F(VoiceAuthFileTest, ConfigurationReadKeepsTheList) {
  VoiceAuthList rec;
  VoiceAuthEditor page(rec);
  page.FirstLoad();
  EXPECT_EQ(rec.CallMacro, -1);
  EXPECT_EQ(page.macroChoice, 0);
  page.list.add(QStringLiteral("600"));
  page.list.add(QStringLiteral("700"));
  // Position 3 is macro 2, because position 0 is taken by no macro.
  page.macroChoice = 3;
  page.StoreData();
  EXPECT_EQ(rec.Count, 2);
  EXPECT_EQ(rec.CallMacro, 2);
  const int32_t crc = rec.Crc;

  page.Clear();  // the configuration read
  EXPECT_EQ(page.list.size(), 0);
  EXPECT_TRUE(page.listHeldBack());
  // SaveConf stores the page before writing. If the empty list were not held back, this save would
  // wipe both numbers from the record and from the file.
  page.SaveConf();  // the next whole-file save
  EXPECT_EQ(rec.ListEntries(), QStringList({"600", "700"}));
  EXPECT_EQ(rec.Count, 2);
  EXPECT_EQ(rec.Crc, crc);
  EXPECT_TRUE(file().contains("TEL 0=600\r\nTEL 1=700\r\n"));

  // LoadData refills the list from the record and ends the holding back, so the removal below does
  // reach the record.
  page.LoadData();  // shown again: the list is the page's once more
  EXPECT_EQ(page.list.numbers(), QStringList({"600", "700"}));
  page.list.removeAt(0);
  page.StoreData();
  EXPECT_EQ(rec.ListEntries(), QStringList({"700"}));
  EXPECT_EQ(rec.Count, 1);
}

TEST_F(VoiceAuthFileTest, PageFileRoundTrip) {
  VoiceAuthList rec;
  VoiceAuthEditor page(rec);
  page.FirstLoad();
  page.list.setNumbers({QStringLiteral("1"), QStringLiteral("22"), QStringLiteral("333")});
  page.macroChoice = 40;
  page.sendAck = true;
  page.SaveConf();

  // A second editor on its own record reads the same file, so whatever it shows can only have come
  // from there.
  VoiceAuthList other;
  VoiceAuthEditor opened(other);
  opened.FirstLoad();
  opened.RestoreConf();
  EXPECT_FALSE(opened.listHeldBack());
  EXPECT_EQ(opened.list.numbers(), QStringList({"1", "22", "333"}));
  EXPECT_EQ(opened.macroChoice, 40);
  EXPECT_TRUE(opened.sendAck);
  // Restoring brings back the numbers, but Count and Crc are worked out only by this store; the
  // CRC runs over 122333.
  opened.StoreData();
  EXPECT_EQ(other.Numbers, rec.Numbers);
  EXPECT_EQ(other.Count, 3);
  EXPECT_EQ(other.Crc, rec.Crc);
  EXPECT_EQ(other.Crc, int16_t(modbusCrc("122333")));

  // A macro outside the list selects nothing and survives the store.
  put("[AUT_VOZ]\r\nMACRO= 45\r\nSEND_ACK=False\r\n");
  // The file has no TEL lines now, so the list comes back empty and the following store sets Count
  // to 0.
  opened.RestoreConf();
  EXPECT_EQ(opened.macroChoice, -1);
  opened.StoreData();
  EXPECT_EQ(other.CallMacro, 45);
  EXPECT_EQ(other.Count, 0);
}

}  // namespace
}  // namespace talvo
