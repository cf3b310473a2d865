// The production test's records: the measurement reply, the serial counter
// in the per-user settings store and the serial number drawn from it.
#include "service/test_records.h"

#include <gtest/gtest.h>

#include <QFile>

#include "support/qt_print.h"
#include "support/temp_settings.h"

namespace talvo {
namespace {

TEST(TestMeasurement, TakesTheFieldsOfAMeasurementReplyAndNothingElse) {
  TestMeasurement m;
  EXPECT_TRUE(m.Parse("#0B,85,9,1879,22.5,0,3555,7,4.19,1,0", kTestAnalogVoltsPerCount));
  EXPECT_EQ(m.InputBits, 85);
  EXPECT_EQ(m.Analog[0], float(1879 * kTestAnalogVoltsPerCount));
  EXPECT_EQ(m.Analog[1], float(22.5 * kTestAnalogVoltsPerCount));
  EXPECT_EQ(m.Analog[3], float(3555 * kTestAnalogVoltsPerCount));
  EXPECT_EQ(m.SupplyVolts, 4.19f);
  EXPECT_EQ(m.GsmStatus, 1);
  // Unscaled, for the sibling unit.
  EXPECT_TRUE(m.Parse("#0B,170,0,22.5", 1));
  EXPECT_EQ(m.Analog[0], 22.5f);
  // Missing fields read 0; a mask and a status beyond 16 bits saturate;
  // halves go to the even neighbour.
  EXPECT_TRUE(m.Parse("#0B,70000,,,,,,,,-99999", 1));
  EXPECT_EQ(m.InputBits, 32767);
  EXPECT_EQ(m.GsmStatus, -32768);
  EXPECT_EQ(m.Analog[0], 0.0f);
  EXPECT_TRUE(m.Parse("#0B,2.5,,,,,,,,3.5", 1));
  EXPECT_EQ(m.InputBits, 2);
  EXPECT_EQ(m.GsmStatus, 4);
  // Any other reply leaves the record as it was.
  const TestMeasurement before = m;
  EXPECT_FALSE(m.Parse("#BE1", 1));
  EXPECT_FALSE(m.Parse("", 1));
  EXPECT_EQ(m.InputBits, before.InputBits);
  EXPECT_EQ(m.GsmStatus, before.GsmStatus);
}

TEST(SerialCounter, AdvancesModuloTenThousandFromWhateverIsStored) {
  test::TempSettings temp;
  struct Case {
    const char* stored;  // nullptr: no entry
    int next;
  };
  const Case cases[] = {{nullptr, 1}, {"", 1},      {"abc", 1},   {"41", 42},    {"9999", 0},
                        {"2.5", 3},   {"3.5", 5},   {" 12", 13},  {"-1", 0},     {"-5", 9996},
                        {"123456", 3457}, {"1e9", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    if (c.stored) SerialCounter::Store(QString::fromLatin1(c.stored));
    else SettingsStore::set("Other", "NS", "5", "TestTalvo");
    EXPECT_EQ(SerialCounter::Next(), c.next);
    EXPECT_EQ(SerialCounter::Stored(), QString::number(c.next));
    // In the store of its own application, section and key.
    EXPECT_EQ(SettingsStore::get("NS", "NS", "TestTalvo"), QString::number(c.next));
    EXPECT_EQ(SettingsStore::get("NS", "NS"), "");
    SerialCounter::Store(QString());
  }
}

// A store that cannot keep the counter (its folder's place is taken by a
// plain file, which stops root as well): the draw says so rather than give
// the same number twice.
TEST(SerialCounter, ADrawTheStoreCannotKeepGivesNoNumber) {
  test::TempSettings temp;
  QFile blocker(temp.folder() + QStringLiteral("/TestTalvo"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_FALSE(SettingsStore::set("NS", "NS", "41", "TestTalvo"));
  EXPECT_FALSE(SerialCounter::Store(QStringLiteral("41")));
  EXPECT_EQ(SerialCounter::Next(), std::nullopt);
  EXPECT_EQ(SerialCounter::Next(), std::nullopt);
  // The default application's store, in the folder itself, still keeps.
  EXPECT_TRUE(SettingsStore::set("KTV640", "Idioma", "1"));
}

TEST(SerialNumber, IsTheDateAndTheSequenceAsOneNumber) {
  EXPECT_EQ(SerialNumber(QDate(2010, 9, 16), 42), 1009160042LL);
  EXPECT_EQ(SerialNumber(QDate(2009, 12, 31), 5), 912310005LL);
  EXPECT_EQ(SerialNumber(QDate(2099, 12, 31), 9999), 9912319999LL);
  EXPECT_EQ(SerialNumber(QDate(2000, 1, 1), 0), 101LL * 10000);
}

TEST(GsmStatusFailure, NamesEachBadStatusAndPassesTheRest) {
  EXPECT_EQ(GsmStatusFailure(0), "Error, Gsm inicializando");
  EXPECT_EQ(GsmStatusFailure(3), "Error, PUK bloqueado");
  EXPECT_EQ(GsmStatusFailure(5), "Error, Gsm no presente");
  EXPECT_EQ(GsmStatusFailure(6), "Error, Gsm SIM no presente");
  EXPECT_EQ(GsmStatusFailure(7), "Error, Gsm SIM invalida");
  for (int16_t pass : {1, 9, -1, 32767}) EXPECT_FALSE(GsmStatusFailure(pass)) << pass;
}

}  // namespace
}  // namespace talvo
