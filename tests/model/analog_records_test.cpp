/*
 * Checks the analog input, auxiliary input and output group records through clearing, writing to a
 * section and reading back, first in memory and then through a configuration file. The two input
 * kinds share the template helpers: dirty() fills a record with marks and expectCleared() looks
 * for those same marks, so the second is valid only after the first. The inputs carry five alarm
 * configurations, of which four are cleared and filed. The last action slot of a list is not filed
 * either, so the round trip has to fill in both by hand before comparing.
 */
#include <gtest/gtest.h>

#include "model/analog_records.h"
#include "model/analog_sections.h"
#include "model/memory_section.h"
#include "model/saved_sections.h"
#include "platform/codec.h"
#include "support/temp_config_file.h"

namespace talvo {
namespace {

// Every field of a record away from its default, the action lists included.
template <class Record>
void dirty(Record& r) {
  // Serves both input kinds, so it sets only the fields they share; Group exists on the analog
  // input alone and is set by the tests.
  r.Name = "name";
  r.Unit = "bar";
  r.Interface = 3;
  r.RawStart = 4.5f;
  r.RawFull = 20;
  r.EngStart = -1;
  r.EngFull = 10;
  for (AlarmConfig& a : r.Alarms) {
    a.Enabled = a.SendRestore = a.Resend = -1;
    a.NotifySms = a.NotifyVoice = a.NotifyGprs = -1;
    a.Text = "alarm";
    a.Minimum = a.Maximum = a.Hysteresis = a.Persistence = 2.5f;
    a.Always = 0;
    a.WindowStart = QTime(7, 30, 0);
    a.WindowEnd = QTime(19, 0, 0);
    a.WeekMask = 3;
    a.EnableFlag = 5;
    // One mark per list, each at a different index, so lists that get swapped are noticed. Index 8
    // is the slot that is never filed.
    a.ActionsHigh[0] = 11;
    a.ActionsLow[7] = 12;
    a.ActionsNominal[8] = 13;
  }
}

template <class Record>
void expectCleared(const Record& r) {
  EXPECT_EQ(r.Name, "");
  EXPECT_EQ(r.Unit, "");
  EXPECT_EQ(r.Interface, 0);
  EXPECT_EQ(r.RawStart, 0);
  EXPECT_EQ(r.RawFull, 0);
  EXPECT_EQ(r.EngStart, 0);
  EXPECT_EQ(r.EngFull, 0);
  for (int c = 0; c < 5; ++c) {
    const AlarmConfig& a = r.Alarms[c];
    // The lists are never reset.
    EXPECT_EQ(a.ActionsHigh[0], 11);
    EXPECT_EQ(a.ActionsLow[7], 12);
    EXPECT_EQ(a.ActionsNominal[8], 13);
    if (c == 4) {  // the spare configuration stays as it was
      EXPECT_EQ(a.Text, "alarm");
      EXPECT_EQ(a.WeekMask, 3);
      continue;
    }
    // Starts from a default configuration and adds the two cleared values that are not zero. The
    // lists are copied from the record under test, since their marks were checked above, and one
    // comparison then covers all the other fields.
    AlarmConfig expected;
    expected.Always = -1;
    expected.WeekMask = 127;
    expected.ActionsHigh = a.ActionsHigh;
    expected.ActionsLow = a.ActionsLow;
    expected.ActionsNominal = a.ActionsNominal;
    EXPECT_EQ(a, expected) << "configuration " << c;
  }
}

TEST(AnalogRecords, ClearPutsThePageDefaultsAndKeepsActionsAndTheSpareConfiguration) {
  AnalogInput analog;
  dirty(analog);
  analog.Group = 3;
  analog.Clear();
  expectCleared(analog);
  EXPECT_EQ(analog.Group, 0);

  AuxInput aux;
  dirty(aux);
  aux.Clear();
  expectCleared(aux);

  AnalogGroup group{2, 24, 50.5f};
  group.Clear();
  EXPECT_EQ(group, AnalogGroup{});
}

TEST(AnalogRecords, ValueInitialisedRecordsAreAllZero) {
  // As the model holds the auxiliary inputs until a read fills them.
  const AuxInput aux{};
  // A clear would give -1 and 127 here, so a value-initialised record is not the same as a cleared
  // one.
  EXPECT_EQ(aux.Alarms[0].Always, 0);
  EXPECT_EQ(aux.Alarms[0].WeekMask, 0);
  EXPECT_EQ(aux.Interface, 0);
}

TEST(AnalogRecords, SectionsRightAfterClear) {
  AnalogInput analog;
  dirty(analog);
  analog.Clear();
  // Clear keeps the marks left by dirty(), which would otherwise appear among the action lines.
  for (AlarmConfig& a : analog.Alarms) a.ActionsHigh = a.ActionsLow = a.ActionsNominal = {};
  analog.Alarms[2].ActionsHigh[5] = 61;
  test::MemorySection s;
  analog.WriteKeys(s);
  QStringList expected = test::clearedInputSection(true);
  const QStringList config2 = test::clearedAnalogConfig(2, {0, 0, 0, 0, 0, 61, 0, 0});
  // Eight lines of the input's own come first, then 40 for each configuration: 16 single keys and
  // 8 slots x 3 lists. Configuration 2 therefore starts at 8 + 80 = 88, and the whole section has
  // 8 + 4 x 40 = 168 lines.
  for (int i = 0; i < config2.size(); ++i) expected[8 + 2 * 40 + i] = config2[i];
  EXPECT_EQ(s.lines(), expected);
  EXPECT_EQ(s.lines().size(), 168);

  AuxInput aux;
  aux.Clear();
  test::MemorySection a;
  aux.WriteKeys(a);
  EXPECT_EQ(a.lines(), test::clearedInputSection(false));
  // One line fewer than the analog input, which also writes GRUPO.
  EXPECT_EQ(a.lines().size(), 167);

  AnalogGroup group;
  test::MemorySection g;
  group.WriteKeys(g);
  EXPECT_EQ(g.lines(), test::clearedGroupSection());

  EXPECT_EQ(AnalogInput::SectionName(3), "ANALOG 3");
  EXPECT_EQ(AuxInput::SectionName(0), "AUX 0");
  EXPECT_EQ(AnalogGroup::SectionName(1), "GRUPO 1");
}

TEST(AnalogRecords, NumbersAreWrittenInTheNumberTextForm) {
  AnalogInput analog{};
  analog.Interface = 2;
  analog.RawStart = 4.5f;
  analog.RawFull = 0.25f;
  analog.EngStart = -3;
  analog.EngFull = 12345678;
  analog.Group = 1;
  test::MemorySection s;
  analog.WriteOwnKeys(s);
  // WriteOwnKeys leaves the alarms out, so these eight lines are everything. 12345678 switches to
  // the exponent form, and 0.25 loses its leading zero.
  EXPECT_EQ(s.lines(), (QStringList{"NOMBRE=", "UNIDAD=", "INTERFAZ= 2", "IE= 4.5", "FE= .25",
                                    "EqIE=-3", "EqFE= 1.2345678E+07", "GRUPO= 1"}));

  AnalogGroup group{3, 12, 12.5f};
  test::MemorySection g;
  group.WriteKeys(g);
  EXPECT_EQ(g.lines(), (QStringList{"SALIDA= 3", "VOLTAJE= 12", "PERIOD= 12.5"}));
}

TEST(AnalogRecords, RestoreKeepsCodesNoOptionStandsForAndSkipsWhatDoesNotFit) {
  test::MemorySection s;
  s.write("NOMBRE", "Tank");
  s.write("INTERFAZ", " 7");      // no interface has this code: kept
  s.write("IE", " 1e3");
  s.write("FE", "1e40");          // beyond a single: skipped
  s.write("EqIE", "2,5");         // the leading number
  s.write("GRUPO", " 9");         // no group 9: kept
  s.write("FLAG( 1)", " 40");     // no flag 40: kept
  s.write("SEMANA( 2)", " 300");  // not a byte: skipped
  s.write("ACTNO( 3 7)", " 44");
  AnalogInput analog;
  analog.Clear();
  // Set apart from both 0 and the text in the file, so the skipped FE value is seen to leave it
  // alone.
  analog.RawFull = 8;
  analog.ReadKeys(s);
  EXPECT_EQ(analog.Name, "Tank");
  EXPECT_EQ(analog.Unit, "");
  // The reader checks only whether a number fits its field, not whether the code means anything.
  EXPECT_EQ(analog.Interface, 7);
  EXPECT_EQ(analog.RawStart, 1000);
  EXPECT_EQ(analog.RawFull, 8);
  EXPECT_EQ(analog.EngStart, 2);
  EXPECT_EQ(analog.Group, 9);
  EXPECT_EQ(analog.Alarms[1].EnableFlag, 40);
  // Still the 127 from Clear, because 300 was skipped; configuration 0, with no SEMANA key at all,
  // reads as 0 below.
  EXPECT_EQ(analog.Alarms[2].WeekMask, 127);
  EXPECT_EQ(analog.Alarms[3].ActionsNominal[7], 44);
  // A missing key gives false, 0 or "" rather than the default; the times
  // keep midnight.
  EXPECT_EQ(analog.Alarms[0].Always, 0);
  EXPECT_EQ(analog.Alarms[0].WeekMask, 0);
  EXPECT_EQ(analog.Alarms[0].WindowStart, QTime(0, 0));

  test::MemorySection a;
  a.write("INTERFAZ", " 6");
  a.write("GRUPO", " 2");  // an auxiliary input has no group: not a key of its own
  AuxInput aux;
  aux.Clear();
  aux.ReadKeys(a);
  EXPECT_EQ(aux.Interface, 6);
  a.write("INTERFAZ", " 1");
  aux.ReadKeys(a);
  EXPECT_EQ(aux.Interface, 1);
  // Does not fit the field, so the 1 from the read before it must remain.
  a.write("INTERFAZ", "40000");
  aux.ReadKeys(a);
  EXPECT_EQ(aux.Interface, 1);
}

TEST(AnalogRecords, GroupRestoreSkipsAFieldThatDoesNotFitAndGoesOn) {
  struct Case {
    const char *salida, *voltaje, *period;
    AnalogGroup expected;
  };
  // Each field stands or falls alone: a bad output does not stop the voltage and period after it
  // from being read. In the last row 2.5 rounds to the even 2, and a negative voltage is taken as
  // it is.
  const Case cases[] = {
      {" 2", " 24", " 50", {2, 24, 50}},
      {" 99999", " 12", " 12.5", {0, 12, 12.5f}},  // the output does not fit
      {" 1", " 5", "1e39", {1, 5, 0}},             // 5 V is kept; the period does not fit
      {"", "", "", {0, 0, 0}},                     // missing keys
      {"2.5", "-3", "&H10", {2, -3, 16}},
  };
  for (const Case& c : cases) {
    test::MemorySection s;
    s.write("SALIDA", c.salida);
    s.write("VOLTAJE", c.voltaje);
    s.write("PERIOD", c.period);
    // Begins with all fields zero, so a skipped value shows as 0 in the expected group.
    AnalogGroup g;
    g.ReadKeys(s);
    EXPECT_EQ(g, c.expected) << c.salida << "|" << c.voltaje << "|" << c.period;
  }
}

TEST(AnalogRecords, SectionsRoundTripThroughTheConfigurationFile) {
  test::TempConfigFile file;
  // One section that no save touches and one that SaveSection(2) will write into, each holding a
  // line that must survive.
  file.put(toAnsi("[AUX 1]\r\nNOMBRE=kept\r\n[ANALOG 2]\r\nEXTRA=kept\r\n"));
  AnalogInput analog;
  dirty(analog);
  analog.Group = 2;
  analog.SaveSection(2);
  AuxInput aux;
  dirty(aux);
  aux.Interface = 6;
  aux.SaveSection(3);
  AnalogGroup group{1, 12, 7.25f};
  group.SaveSection(0);

  // Sections already in the file keep their places; new ones are added at the end in the order
  // they were saved.
  EXPECT_EQ(test::savedHeaders(), (QStringList{"AUX 1", "ANALOG 2", "AUX 3", "GRUPO 0"}));
  EXPECT_EQ(test::savedSection("AUX 1"), QStringList{"NOMBRE=kept"});
  EXPECT_EQ(test::savedKeys("ANALOG 2").size(), 1 + 168);  // keys the save does not write stay
  EXPECT_EQ(test::savedSection("GRUPO 0"),
            (QStringList{"SALIDA= 1", "VOLTAJE= 12", "PERIOD= 7.25"}));

  AnalogInput analogBack;
  analogBack.RestoreSection(2);
  // The spare configuration is not filed: it keeps what it held.
  analogBack.Alarms[4] = analog.Alarms[4];
  // dirty() put 13 into a slot that has no key, so it cannot come back from the file and is set
  // here for the whole-record comparison.
  for (int c = 0; c < 4; ++c) analogBack.Alarms[c].ActionsNominal[8] = 13;
  EXPECT_EQ(analogBack, analog);

  AuxInput auxBack;
  auxBack.RestoreSection(3);
  auxBack.Alarms[4] = aux.Alarms[4];
  for (int c = 0; c < 4; ++c) auxBack.Alarms[c].ActionsNominal[8] = 13;
  EXPECT_EQ(auxBack, aux);

  // Starts with values that differ from the saved ones, so every field has to be overwritten by
  // the restore.
  AnalogGroup groupBack{3, 3, 3};
  groupBack.RestoreSection(0);
  EXPECT_EQ(groupBack, group);
  groupBack.RestoreSection(3);  // no such section: the defaults
  EXPECT_EQ(groupBack, AnalogGroup{});
}

}  // namespace
}  // namespace talvo
