// The write and the upload against the simulated unit, through the real
// serial port on a pseudo-terminal.
#include <QElapsedTimer>

#include "sim/sample_config.h"
#include "sim/sim_dump.h"
#include "transfer/transfer_fixtures.h"
#include "transfer/unit_state_check.h"

namespace talvo::test {
namespace {

// The low 13 bits set, 8191 in decimal.
constexpr int32_t kAllFeatures = 0x1FFF;

using WriteToSim = TransferToSim;

// At the line's own speed both ways, with the fast acknowledgement: every
// line's answer belongs to it, one attempt suffices, and the unit then holds
// what the model holds.
TEST_F(WriteToSim, AtTheLinesSpeedTheUnitHoldsTheModel) {
  sim.setPacing(true);
  sim.setIntakePacing(true);
  // Starts from the fixture's timing and puts back the defaults of two values only, the byte pace
  // and the fast acknowledgement wait.
  LinkTiming t = comms.timing();
  t.rawBytePaceUs = LinkTiming{}.rawBytePaceUs;
  t.fastLineAckMs = LinkTiming{}.fastLineAckMs;
  comms.setTiming(t);
  ctx.profile.DigitalCount = 2;
  ctx.profile.FlowCount = 2;
  ctx.profile.OneWireCount = 2;
  ctx.profile.AnalogCount = 1;
  ctx.profile.AuxCount = 1;
  ctx.model.Info.Features.Mask = kAllFeatures;
  sim::FillSampleConfig(ctx.model, ctx.profile);
  EXPECT_TRUE(WriteConfiguration(ctx, &bar));
  // The end frame goes once per attempt that gets through its lines, so a single "46" shows that
  // one attempt was enough.
  EXPECT_EQ(sim.requests("46"), 1);
  EXPECT_EQ(sim.configWrite().confirmed, 1);
  EXPECT_EQ(bar.value(), 350);
  expectUnitHolds(sim.config(), ctx.model, ctx.profile, ctx.model.Info.Features);
}

TEST_F(WriteToSim, EveryFeatureSetAndNoneTheWholeEdition) {
  sim::FillSampleConfig(ctx.model, ctx.profile);
  for (int32_t features : {0, kAllFeatures}) {
    // The unit's write state is cleared before each pass, so nothing left by the pass before can
    // satisfy the check.
    sim.configWrite().state = {};
    // The fast acknowledgement bit is added in both passes, so even the pass for 0 waits only the
    // short time after each line.
    ctx.model.Info.Features.Mask = features | FeatureFastLineAck;
    EXPECT_TRUE(WriteConfiguration(ctx, &bar)) << features;
    expectUnitHolds(sim.config(), ctx.model, ctx.profile, ctx.model.Info.Features);
  }
}

// A text read from the unit goes back only as the checks let it: a NUL in a
// dump field is refused before the first line.
TEST_F(WriteToSim, ADumpFieldHoldingANulIsNotWrittenBack) {
  sim::SimDump dump;
  // The length is given because the text holds a NUL: "DNAME," is 6 bytes and "Po", NUL, "zo" 5
  // more. Without it the array would end at "Po".
  dump.lines = {QByteArray("DNAME,Po\0zo", 11), "RENVN,3"};
  sim::installDumpCommand(sim, dump);
  {
    // The block ends the hold after the read, before the write below starts.
    Comms::Hold hold = comms.tryAcquire();
    ASSERT_TRUE(ReadConfiguration(ctx, &bar));
  }
  ASSERT_EQ(ctx.model.General.DeviceName, QString::fromUtf8("Po\0zo", 5));
  // Clears what the read exchanged, so the count of "45" below speaks of the write alone.
  sim.clearJournal();
  seam.messageAnswers = {MsgResult::Ok};
  EXPECT_FALSE(WriteConfiguration(ctx, &bar));
  EXPECT_EQ(sim.requests("45"), 0);
  ASSERT_EQ(seam.messages.size(), 1u);
  EXPECT_TRUE(seam.messages[0].text.contains("Configuracion general, Nombre del equipo: Po<0>zo"))
      << seam.messages[0].text.toStdString();
}

// An edition with every channel kind, MODBUS included.
TEST_F(WriteToSim, EveryChannelKind) {
  ctx.profile.AnalogCount = 4;
  ctx.profile.AuxCount = 4;
  ctx.profile.ModbusCount = 32;
  sim::FillSampleConfig(ctx.model, ctx.profile);
  // One feature alone, two others together, then all: the unit must hold the model under each mix,
  // not only with everything on.
  for (int32_t features : {FeatureModbusScaling, FeatureModbus32Bit | FeatureAnalogPersistence, kAllFeatures}) {
    sim.configWrite().state = {};
    ctx.model.Info.Features.Mask = features | FeatureFastLineAck;
    EXPECT_TRUE(WriteConfiguration(ctx, &bar)) << features;
    expectUnitHolds(sim.config(), ctx.model, ctx.profile, ctx.model.Info.Features);
  }
}

TEST_F(WriteToSim, ARefusedLineFailsTheWriteAndTheUnitKeepsItsConfiguration) {
  ctx.model.Info.Features.Mask = FeatureFastLineAck;
  // The unit answers every line: a wait that ends at the answer, long enough
  // that no stall of the process lets the next line go before the refusal.
  LinkTiming t = comms.timing();
  t.fastLineAckMs = 5000;
  comms.setTiming(t);
  // A first complete write gives the unit a known name, so the refused write can be seen to have
  // left it in place.
  ctx.model.General.DeviceName = "Antes";
  ASSERT_TRUE(WriteConfiguration(ctx, &bar));
  ctx.model.General.DeviceName = "Despues";
  sim.configWrite().script.refuseLine = 40;
  sim.clearJournal();
  EXPECT_FALSE(WriteConfiguration(ctx, &bar));
  EXPECT_EQ(sim.requests("45"), 3 * 41);
  EXPECT_EQ(sim.requests("46"), 0);
  EXPECT_EQ(sim.config().deviceName, "Antes");
  // Refused once only: the second attempt goes through.
  sim.configWrite().script.refusals = 1;
  EXPECT_TRUE(WriteConfiguration(ctx, &bar));
  EXPECT_EQ(sim.config().deviceName, "Despues");
}

// The tests' own reckoning of the check value, low bit first from 0xFFFF. With no bytes the loop
// does not run and 0xFFFF is the result.
uint16_t crc16(const QByteArray& bytes) {
  uint16_t crc = 0xFFFF;
  for (char ch : bytes) {
    // The cast keeps a byte from 0x80 up from being sign-extended where char is signed, which
    // would also flip the upper half of the value.
    crc ^= uint8_t(ch);
    for (int i = 0; i < 8; ++i) crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
  }
  return crc;
}

class UploadToSim : public WriteToSim {
 protected:
  void setList(const QStringList& numbers) {
    VoiceAuthList& v = ctx.model.VoiceAuth;
    v = {};
    for (int i = 0; i < numbers.size(); ++i) v.Numbers[size_t(i)] = numbers[i];
    v.Count = int16_t(numbers.size());
    // The numbers are joined with nothing between them, "600" and "700" as "600700". The field is
    // signed, so check values from 0x8000 up are stored as negative numbers.
    v.Crc = int16_t(crc16(numbers.join("").toLatin1()));
  }
};

// The journal must match frame by frame: the entries numbered from 000, the end frame with their
// count, then the request for the check value.
TEST_F(UploadToSim, TheListAndItsCheckValue) {
  setList({"600111222", "+34699000111", "917000000"});
  EXPECT_TRUE(UploadVoiceCallList(ctx, &bar));
  EXPECT_EQ(sim.config().voiceNumbers, QList<QString>({"600111222", "+34699000111", "917000000"}));
  std::vector<QString> lines;
  for (const sim::Received& r : sim.journal()) lines.push_back(QString::fromLatin1(r.body));
  EXPECT_EQ(lines, (std::vector<QString>{"45000+TEL=600111222", "45001+TEL=+34699000111",
                                         "45002+TEL=917000000", "46003", "4E"}));
  EXPECT_EQ(bar.maximum(), 3);
  EXPECT_EQ(bar.value(), 3);
}

TEST_F(UploadToSim, AnEmptyListIsCheckedAgainstFFFF) {
  setList({});
  // 0xFFFF in the signed 16-bit field reads as -1.
  EXPECT_EQ(ctx.model.VoiceAuth.Crc, -1);
  // The unit starts with one number, so an empty list afterwards shows that the upload replaced
  // it.
  sim.config().voiceNumbers = {"600"};
  EXPECT_TRUE(UploadVoiceCallList(ctx, &bar));
  EXPECT_TRUE(sim.config().voiceNumbers.isEmpty());
  EXPECT_EQ(sim.requests("45"), 0);
  // With no entries the end frame comes first, with a count of 000.
  EXPECT_EQ(sim.journal().front().body, "46000");
  EXPECT_EQ(bar.value(), bar.maximum());
}

TEST_F(UploadToSim, TheCheckValuesForm) {
  setList({"600"});
  const uint16_t crc = crc16("600");
  struct Case {
    QByteArray answer;
    bool ok;
  };
  // Upper and lower case digits both pass, and so does text after the four digits. A value one too
  // high or another prefix than "B1" fails.
  const Case cases[] = {
      {"B1" + QByteArray::number(crc, 16).toUpper().rightJustified(4, '0'), true},
      {"B1" + QByteArray::number(crc, 16).toLower().rightJustified(4, '0'), true},
      {"B1" + QByteArray::number(crc, 16).rightJustified(4, '0') + "ZZ", true},
      {"B1" + QByteArray::number(uint16_t(crc + 1), 16).rightJustified(4, '0'), false},
      {"B2" + QByteArray::number(crc, 16).rightJustified(4, '0'), false},
  };
  for (const Case& c : cases) {
    // Each pass replaces the handler. The captured reference is to an element of cases, which
    // outlives the loop.
    sim.setHandler("4E", [&c](const QByteArray&) { return std::vector<sim::Reply>{{c.answer}}; });
    sim.clearJournal();
    EXPECT_EQ(UploadVoiceCallList(ctx, &bar), c.ok) << c.answer.toStdString();
    EXPECT_EQ(sim.requests("4E"), c.ok ? 1 : 3) << c.answer.toStdString();
    // A wrong check value repeats the whole upload and not just the question, so the single line
    // goes out three times as well.
    EXPECT_EQ(sim.requests("45"), c.ok ? 1 : 3);
  }
}

TEST_F(UploadToSim, AWrongCheckValueFailsEveryAttempt) {
  setList({"600", "700"});
  // The unit answers with a fixed value in place of the one for the list it received.
  sim.configWrite().script.checkValue = 0x1234;
  EXPECT_FALSE(UploadVoiceCallList(ctx, &bar));
  // Each attempt gets as far as its end frame and fails only at the check value, so both frames
  // are seen three times.
  EXPECT_EQ(sim.requests("46"), 3);
  EXPECT_EQ(sim.requests("4E"), 3);
}

}  // namespace
}  // namespace talvo::test
