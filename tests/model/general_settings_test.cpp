// The general settings record: its defaults, the authorised telephone entry,
// the typed number check, the SMS-centre presets and the file section.
#include "model/general_settings.h"

#include <gtest/gtest.h>

#include "support/qt_print.h"
#include "support/temp_config_file.h"

namespace talvo::test {
namespace {

// A value-initialised record has 0 in both resend fields; the 5 and 10 come from Defaults(). The
// telephone list has 21 entries, one more than the section files.
TEST(GeneralSettings, StartsZeroedAndDefaultsToFiveMinutesAndTenResends) {
  const GeneralSettings zero{};
  EXPECT_EQ(zero.ResendMinutes, 0);
  EXPECT_EQ(zero.ResendCount, 0);
  const GeneralSettings d = GeneralSettings::Defaults();
  EXPECT_EQ(d.ResendMinutes, 5);
  EXPECT_EQ(d.ResendCount, 10);
  EXPECT_TRUE(d.DeviceName.isEmpty() && d.SmsCentre.isEmpty() && d.OwnNumber.isEmpty() &&
              d.RestoreText.isEmpty());
  for (const QString& p : d.Phones) EXPECT_TRUE(p.isEmpty());
  EXPECT_EQ(d.Phones.size(), 21u);
}

TEST(PhoneEntry, NumberPriorityPrivilegeAndMaskTokensInTheirOrder) {
  using Mask = std::array<bool, kMaskBoxes>;
  // Mask positions follow the token order D0 to D3, A0, A1, D4 to D7, A2, A3, so A2 sits at index
  // 10 and not next to A1.
  Mask d1a2{};
  d1a2[1] = true;   // D1
  d1a2[10] = true;  // A2
  Mask all;
  all.fill(true);
  const Mask none{};
  struct Case {
    const char* number;
    int priority;
    int privilege;
    const Mask* mask;
    const char* entry;
  };
  // Priority 0 leaves out the "Prio=" token, while "PRV" is written even for 0. A null mask and a
  // mask with no box set both add no tokens, as the third and fourth rows show.
  const Case cases[] = {
      {"600111222", 0, 0, nullptr, "600111222,PRV0"},
      {"600111222", 3, 2, &d1a2, "600111222,Prio=3,PRV2,D1,A2"},
      {"+34600111222", 8, 3, nullptr, "+34600111222,Prio=8,PRV3"},
      {"+34600111222", 1, 1, &none, "+34600111222,Prio=1,PRV1"},
      {"6", 0, 2, &all, "6,PRV2,D0,D1,D2,D3,A0,A1,D4,D5,D6,D7,A2,A3"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BuildPhoneEntry(c.number, c.priority, c.privilege, c.mask), c.entry) << c.entry;
}

TEST(PhoneEntry, TypedNumbersArePlusAndDigitsOnly) {
  struct Case {
    const char* typed;
    const char* number;  // nullptr: refused
  };
  // Outer spaces are trimmed, but a space inside the number refuses it. Text that would pass as a
  // number elsewhere, such as "1e3", "&H1F" or "-600", is refused too, and a plus needs at least
  // one digit after it.
  const Case cases[] = {
      {"+34600111222", "+34600111222"},
      {"600111222", "600111222"},
      {" 600 ", "600"},
      {"0034600111222", "0034600111222"},
      {"1,5", nullptr},
      {"1.5", nullptr},
      {"abc", nullptr},
      {"+", nullptr},
      {"", nullptr},
      {"1e3", nullptr},
      {"&H1F", nullptr},
      {"-600", nullptr},
      {"600 111", nullptr},
      {"++34", nullptr},
  };
  for (const Case& c : cases) {
    const auto n = PhoneNumberText(c.typed);
    if (c.number) {
      // ASSERT ends the test here when there is no value, so the dereference below never meets an
      // empty result.
      ASSERT_TRUE(n.has_value()) << c.typed;
      EXPECT_EQ(*n, c.number);
    } else {
      EXPECT_FALSE(n.has_value()) << c.typed;
    }
  }
}

TEST(SmsCentre, PresetsAndTheOptionANumberSelects) {
  EXPECT_EQ(SmsCentrePreset(SmsCentreOption::Movistar), "+34609090909");
  EXPECT_EQ(SmsCentrePreset(SmsCentreOption::Vodafone), "+34607003110");
  EXPECT_EQ(SmsCentrePreset(SmsCentreOption::Orange), "+34656000311");
  EXPECT_EQ(SmsCentrePreset(SmsCentreOption::Other), "");
  EXPECT_EQ(SmsCentreOptionFor("+34609090909"), SmsCentreOption::Movistar);
  EXPECT_EQ(SmsCentreOptionFor("+34607003110"), SmsCentreOption::Vodafone);
  EXPECT_EQ(SmsCentreOptionFor("+34656000311"), SmsCentreOption::Orange);
  // The match is exact: one digit off, a leading space or a missing plus all select Other, and so
  // does an empty number.
  for (const char* other : {"", "+34609090908", " +34609090909", "34609090909"})
    EXPECT_EQ(SmsCentreOptionFor(other), SmsCentreOption::Other) << other;
}

TEST(GeneralSection, WritesTheKeysInOrderAndReadsThemBack) {
  GeneralSettings g = GeneralSettings::Defaults();
  g.DeviceName = QStringLiteral("Pozo 3");
  g.SmsCentre = QStringLiteral("+34607003110");
  g.ResendMinutes = 15;
  // A negative number is filed without the leading space that a positive one gets, hence
  // "RENVN=-2" beside "RENVT= 15" below.
  g.ResendCount = -2;
  g.OwnNumber = QStringLiteral("+34699000111");
  g.RestoreText = QStringLiteral("OK");
  g.Phones[0] = QStringLiteral("+34600111222,Prio=3,PRV2,D1,A2");
  g.Phones[19] = QStringLiteral("600,PRV0");
  // The list's last entry has no key in the section; the expected bytes stop at TLF 19.
  g.Phones[20] = QStringLiteral("never filed");
  TempConfigFile file;
  g.SaveSection();
  QByteArray expected =
      "[GENERAL]\r\nNOMBRE=Pozo 3\r\nCSM=+34607003110\r\nRENVT= 15\r\nRENVN=-2\r\n"
      "PTLF=+34699000111\r\nRESTORE=OK\r\nTLF 0=+34600111222,Prio=3,PRV2,D1,A2\r\n";
  // Empty entries are written as well, so the section holds all 20 TLF keys whatever the list
  // contains.
  for (int i = 1; i < 19; ++i) expected += "TLF " + QByteArray::number(i) + "=\r\n";
  expected += "TLF 19=600,PRV0\r\n";
  EXPECT_EQ(file.bytes(), expected);

  GeneralSettings back{};
  // The file has nothing for entry 20, yet the restore must empty it; a leftover value would show
  // that the record was not reset before reading.
  back.Phones[20] = QStringLiteral("from the unit");
  back.RestoreSection();
  EXPECT_EQ(back.DeviceName, g.DeviceName);
  EXPECT_EQ(back.SmsCentre, g.SmsCentre);
  EXPECT_EQ(back.ResendMinutes, 15);
  EXPECT_EQ(back.ResendCount, -2);
  EXPECT_EQ(back.OwnNumber, g.OwnNumber);
  EXPECT_EQ(back.RestoreText, g.RestoreText);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(back.Phones[size_t(i)], g.Phones[size_t(i)]) << i;
  EXPECT_EQ(back.Phones[20], "");
}

TEST(GeneralSection, MissingNumbersReadZeroAndNumbersThatDoNotFitAreSkipped) {
  TempConfigFile file;
  // "[General]" serves as the GENERAL section, since names match without regard to case. RENVT and
  // RENVN are absent and come out as 0, not as the defaults 5 and 10.
  file.put("[General]\r\nVERSION=KTV640\r\nNOMBRE=A\r\n");
  GeneralSettings g{};
  g.RestoreSection();
  EXPECT_EQ(g.DeviceName, "A");
  EXPECT_EQ(g.ResendMinutes, 0);
  EXPECT_EQ(g.ResendCount, 0);

  file.put("[GENERAL]\r\nRENVT= 7.5\r\nRENVN=99999\r\nPTLF=1\r\nTLF 3=x\r\n");
  // Starting from zeros proves where the 10 below comes from: RestoreSection puts the defaults
  // first and then reads the keys, so a number that does not fit leaves the default standing.
  g = GeneralSettings{};
  g.RestoreSection();
  EXPECT_EQ(g.ResendMinutes, 8);  // halves to even
  EXPECT_EQ(g.ResendCount, 10);   // the default: 99999 does not fit 16 bits
  EXPECT_EQ(g.OwnNumber, "1");    // the keys after it are still read
  // TLF 3 comes after the number that did not fit, so one bad key does not stop the reading.
  EXPECT_EQ(g.Phones[3], "x");
}

}  // namespace
}  // namespace talvo::test
