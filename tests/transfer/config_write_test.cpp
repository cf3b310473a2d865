// The configuration write: its attempts, the line answers, the end frame,
// the progress bar and what it refuses before the first line.
#include <QElapsedTimer>
#include <QThread>

#include "transfer/config_lines.h"
#include "transfer/line_sender.h"
#include "transfer/transfer_fixtures.h"

namespace talvo::test {
namespace {

using ConfigWrite = FakeUnitLink;

// The fixture's model: the unit settings, "CLRTLF", the 48 timers and
// "CLEARMACRO".
constexpr int kLines = 54;

TEST_F(ConfigWrite, EveryLineThenTheEndFrameWithTheCount) {
  EXPECT_TRUE(write());
  std::vector<QByteArray> expected;
  std::vector<int> values = {0};
  const QStringList lines = ConfigLines({ctx.model, ctx.profile, Features{}});
  ASSERT_EQ(lines.size(), kLines);
  for (int i = 0; i < kLines; ++i) {
    expected.push_back(QString("45%1").arg(i, 3, 10, QChar('0')).toLatin1() + lines[i].toLatin1());
    values.push_back(i + 1);
  }
  expected.push_back("46054");
  values.push_back(350);
  EXPECT_EQ(sent, expected);
  EXPECT_EQ(bar.maximum(), 350);
  EXPECT_EQ(barValues, values);
}

// A sequence longer than the bar's maximum leaves it standing below its
// maximum until the end is confirmed.
TEST_F(ConfigWrite, TheBarStandsBelowItsMaximumWhenTheLinesOutnumberIt) {
  ctx.profile = EditionProfile::ThisEdition();
  ctx.profile.AnalogCount = 4;
  ctx.profile.AuxCount = 4;
  ctx.profile.ModbusCount = 32;
  ctx.model.Info.Features.Mask = 0x1FFF;
  for (QString& phone : ctx.model.General.Phones) phone = "600";
  for (int i = 0; i < kMacroLinesSent; ++i) ctx.model.MacroLines[size_t(i)] = "MACRO1={x}";
  EXPECT_TRUE(write());
  EXPECT_EQ(count("45"), 387) << "the most lines of an edition with every channel kind";
  EXPECT_EQ(count("46387"), 1);
  barValues.pop_back();
  EXPECT_EQ(barValues.back(), 349);
  EXPECT_EQ(bar.value(), 350);
}

TEST_F(ConfigWrite, SilenceIsTakenAsAccepted) {
  answer = [](const QByteArray& b) { return b.startsWith("46") ? frameOf("B91") : QByteArray(); };
  EXPECT_TRUE(write());
  EXPECT_EQ(count("45"), kLines);
  EXPECT_EQ(count("46"), 1);
}

TEST_F(ConfigWrite, ARefusedLineEndsEveryAttemptThere) {
  answer = [](const QByteArray& b) {
    return frameOf(b.startsWith("45005") ? "BA0" : b.startsWith("46") ? "B91" : "BA1");
  };
  EXPECT_FALSE(write());
  EXPECT_EQ(count("45"), 18) << "three attempts of lines 000 to 005";
  EXPECT_EQ(count("45000"), 3);
  EXPECT_EQ(count("46"), 0) << "no end frame after a refusal";
  EXPECT_EQ(bar.value(), 6);
  const std::vector<int> attempt = {1, 2, 3, 4, 5, 6};
  std::vector<int> expected = {0};
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), attempt.begin(), attempt.end());
  EXPECT_EQ(barValues, expected) << "back to 1 at every attempt";
}

// A refusal that is waiting when the wait is over is still read: after the
// thread stalls past a line's wait, no further line goes.
TEST_F(ConfigWrite, ARefusalWaitingAfterAStallEndsTheAttempt) {
  answer = [](const QByteArray& b) {
    return frameOf(b.startsWith("45005") ? "BA0" : b.startsWith("46") ? "B91" : "BA1");
  };
  QObject::connect(&bar, &QProgressBar::valueChanged, [&](int v) {
    // Line 005 has gone and its refusal is waiting; the thread stalls.
    if (v == 6) QThread::msleep(unsigned(comms->timing().lineAckMs) * 3);
  });
  EXPECT_FALSE(write());
  EXPECT_EQ(count("45005"), 3);
  EXPECT_EQ(count("45006"), 0);
}

// A refusal that comes late, in a later line's wait, still ends the attempt.
TEST_F(ConfigWrite, ALateRefusalEndsTheAttempt) {
  answer = [](const QByteArray& b) {
    if (b.startsWith("45002")) return QByteArray();  // its answer comes with the next line
    if (b.startsWith("45003")) return frameOf("BA0") + frameOf("BA1");
    return frameOf(b.startsWith("46") ? "B91" : "BA1");
  };
  EXPECT_FALSE(write());
  EXPECT_EQ(count("45000"), 3);
  EXPECT_EQ(count("45004"), 0);
  EXPECT_EQ(count("46"), 0);
}

// What the end frame's wait takes: line answers still coming are read past
// (a refusal among them fails the attempt), then the first other frame
// decides.
TEST_F(ConfigWrite, TheEndFramesAnswer) {
  struct Case {
    const char* name;
    QByteArray reply;
    bool ok;
  };
  QByteArray bad = frameOf("B91");
  bad[1] = bad[1] == '0' ? '1' : '0';
  const Case cases[] = {
      {"confirmed", frameOf("B91"), true},
      {"confirmed with more after", frameOf("B91,7"), true},
      {"late line answers first", frameOf("BA1") + frameOf("BA1") + frameOf("B91"), true},
      {"a late refusal first", frameOf("BA0") + frameOf("B91"), false},
      {"not confirmed", frameOf("B90"), false},
      {"another fourth character", frameOf("B9X1"), false},
      {"a damaged frame", bad, false},
      {"silence", QByteArray(), false},
  };
  for (const Case& c : cases) {
    sent.clear();
    answer = [&c](const QByteArray& b) { return b.startsWith("46") ? c.reply : frameOf("BA1"); };
    EXPECT_EQ(write(), c.ok) << c.name;
    EXPECT_EQ(count("46"), c.ok ? 1 : 3) << c.name;
    EXPECT_EQ(count("45000"), c.ok ? 1 : 3) << c.name;
  }
}

// A late answer to the last line, arriving while the end frame waits, does
// not stand for the end frame's answer.
TEST_F(ConfigWrite, ALateLineAnswerDoesNotFailTheEndFrame) {
  // The end frame's answer comes 60 ms after it: a wait that ends at it,
  // long enough that no stall of the process outruns it.
  comms->setReplyTimeOut(10000);
  answer = [](const QByteArray&) { return QByteArray(); };
  later = [](const QByteArray& b) {
    // Past every line's wait.
    return std::pair{60, b.startsWith("46") ? frameOf("B91") : frameOf("BA1")};
  };
  EXPECT_TRUE(write());
  EXPECT_EQ(count("46"), 1);
}

// An answer that comes after its line's wait, while the next line is still
// leaving the port, is that line's: the next line waits for its own.
TEST_F(ConfigWrite, ALateAnswerBelongsToItsOwnLine) {
  // Lines 2 and 3 ("#xx;45002PTLF=" and CR) take L = 15 x 20 ms = 300 ms
  // to leave, and wait A = 300 ms after that: each late answer comes in the
  // middle of its window, 150 ms from either edge, so that no stall of the
  // process moves it out.
  LinkTiming t = comms->timing();
  t.rawBytePaceUs = 20000;
  t.lineAckMs = 300;
  comms->setTiming(t);
  answer = [](const QByteArray& b) {
    return b.startsWith("45002") || b.startsWith("45003") ? QByteArray()
           : b.startsWith("46")                          ? frameOf("B91")
                                                         : frameOf("BA1");
  };
  later = [](const QByteArray& b) {
    // Line 2's answer after its wait (L + A), before line 3 has left
    // (2L + A); line 3 refused once it has left (L after it was written, at
    // the end of line 2's wait) and before its wait ends (L + A after that).
    if (b.startsWith("45002")) return std::pair{750, frameOf("BA1")};
    if (b.startsWith("45003")) return std::pair{450, frameOf("BA0")};
    return std::pair{0, QByteArray()};
  };
  EXPECT_FALSE(write());
  EXPECT_EQ(count("45003"), 3);
  EXPECT_EQ(count("45004"), 0) << "line 3 took line 2's answer for its own";
}

TEST_F(ConfigWrite, TheLinesWaitFollowsTheFastAcknowledgement) {
  answer = [](const QByteArray& b) { return b.startsWith("46") ? frameOf("B91") : QByteArray(); };
  LinkTiming t = comms->timing();
  t.lineAckMs = 60;
  t.fastLineAckMs = 1;
  comms->setTiming(t);
  QElapsedTimer clock;
  clock.start();
  EXPECT_TRUE(write());
  const qint64 slow = clock.elapsed();
  EXPECT_GE(slow, kLines * 60);
  ctx.model.Info.Features.Mask = FeatureFastLineAck;
  clock.start();
  EXPECT_TRUE(write());
  // Against the slow write's own time, which a busy machine stretches too.
  EXPECT_LT(clock.elapsed(), slow / 2);
}

// Every attempt builds its lines from the model as it is then.
TEST_F(ConfigWrite, EachAttemptSendsTheModelAsItIsThen) {
  int ends = 0;
  answer = [&](const QByteArray& b) {
    if (!b.startsWith("46")) return frameOf("BA1");
    if (++ends == 1) ctx.model.General.DeviceName = "Nuevo";
    return frameOf(ends == 1 ? "B90" : "B91");
  };
  EXPECT_TRUE(write());
  EXPECT_EQ(sentWith("45000"), (std::vector<QByteArray>{"45000ID=", "45000ID=Nuevo"}));
}

TEST_F(ConfigWrite, ACommaInAChannelTextIsRefusedBeforeTheFirstLine) {
  ctx.profile.DigitalCount = 9;
  ctx.profile.FlowCount = 8;
  ctx.model.General.DeviceName = "Pozo,3";     // its line's whole value: fine
  ctx.model.Gprs.ApnPassword = "a,b";          // fine
  ctx.model.DigitalInputs[2].Name = "Bomba,NC";
  ctx.model.FlowMeters[1].Alarms[3].Enabled = -1;
  ctx.model.FlowMeters[1].Alarms[3].Text = "Alta,NOSEND";
  ctx.model.FlowMeters[4].Alarms[0].Text = "off,not sent";  // a disabled alarm's text is not sent
  ctx.model.FlowMeters[5].Unit = "m3,h";
  ctx.profile.OneWireCount = 4;
  ctx.model.OneWireProbes[1].Interface = 4;
  ctx.model.OneWireProbes[1].Address1 = "40,1";
  ctx.model.OneWireProbes[2].Name = "off,probe";  // a disabled probe sends no name
  ctx.model.Info.Features.Mask = FeatureMathChannels | FeatureFlagAlarms;
  ctx.model.MathChannels[0].Interface = 6;
  ctx.model.MathChannels[0].Equation = "MAX(A0,A1)";  // the last token: fine
  ctx.model.FlagAlarms[9].Alarms[0].Enabled = -1;
  ctx.model.FlagAlarms[9].Alarms[0].Text = "F9,RING";
  seam.messageAnswers = {MsgResult::Ok};
  EXPECT_FALSE(write());
  EXPECT_TRUE(sent.empty());
  ASSERT_EQ(seam.messages.size(), 1u);
  const QString text = seam.messages[0].text;
  EXPECT_TRUE(text.contains("E.Digitales 2, Nombre: Bomba,NC")) << text.toStdString();
  EXPECT_TRUE(text.contains("Caudalimetros 1, Configuracion 3 - Texto de alarma: Alta,NOSEND"))
      << text.toStdString();
  EXPECT_TRUE(text.contains("Caudalimetros 5, Unidad: m3,h")) << text.toStdString();
  EXPECT_TRUE(text.contains("Sondas 1, Direccion: 40,1")) << text.toStdString();
  EXPECT_TRUE(text.contains("Flags 9, Configuracion 0 - Texto de alarma: F9,RING")) << text.toStdString();
  EXPECT_FALSE(text.contains("not sent"));
  EXPECT_FALSE(text.contains("off,probe"));
  EXPECT_FALSE(text.contains("MAX("));
  EXPECT_FALSE(text.contains("Pozo"));
  EXPECT_EQ(seam.messages[0].title, ctx.profile.ModelName);
}

// Every text of every line the write sends: a character below 32 in any
// of them is refused before the first line, the message naming its place.
TEST_F(ConfigWrite, AControlCharacterInAnyTextIsRefusedBeforeTheFirstLine) {
  struct Case {
    const char* place;
    std::function<void(ConfigModel&)> set;
  };
  ctx.profile.DigitalCount = 1;
  ctx.profile.FlowCount = 1;
  ctx.profile.OneWireCount = 1;
  ctx.profile.AnalogCount = 1;
  ctx.profile.AuxCount = 1;
  ctx.profile.ModbusCount = 1;
  ctx.model.Info.Features.Mask = FeatureMathChannels | FeatureFlagAlarms | FeatureGprs | FeatureFtp;
  ctx.model.OneWireProbes[0].Interface = 4;
  ctx.model.MathChannels[2].Interface = 6;
  ctx.model.AnalogInputs[0].Interface = 1;
  ctx.model.AuxInputs[0].Interface = 6;
  ctx.model.ModbusChannels[7].SlaveAddress = 3;
  ctx.model.FlagAlarms[4].Alarms[0].Enabled = -1;
  const ConfigModel clean = ctx.model;
  const QString cr = QStringLiteral("+34600\r#F3;45000ID=EVIL");
  const Case cases[] = {
      {"Configuracion general, Nombre del equipo: Po<0>zo",
       [](ConfigModel& m) { m.General.DeviceName = QString::fromUtf8("Po\0zo", 5); }},
      {"Configuracion general, Centro servicio SMS: +34600<13>#F3;45000ID=EVIL",
       [&](ConfigModel& m) { m.General.SmsCentre = cr; }},
      {"Configuracion general, Numero propio: 600<10>", [](ConfigModel& m) { m.General.OwnNumber = "600\n"; }},
      {"Configuracion general, Texto restauracion: <9>ok", [](ConfigModel& m) { m.General.RestoreText = "\tok"; }},
      {"Lista telefonos autorizados 3, Telefono: 6<13>0", [](ConfigModel& m) { m.General.Phones[3] = "6\r0"; }},
      {"E.Digitales 0, Nombre: a<1>", [](ConfigModel& m) { m.DigitalInputs[0].Name = "a\x01"; }},
      {"E.Digitales 0, Configuracion 2 - Texto de alarma: <31>", [](ConfigModel& m) {
         m.DigitalInputs[0].Alarms[2].Enabled = -1;
         m.DigitalInputs[0].Alarms[2].Text = "\x1f";
       }},
      {"E.Analogicas 0, Unidad: m<13>", [](ConfigModel& m) { m.AnalogInputs[0].Unit = "m\r"; }},
      {"Caudalimetros 0, Unidad: m3<13>", [](ConfigModel& m) { m.FlowMeters[0].Unit = "m3\r"; }},
      {"Flags 4, Configuracion 0 - Texto de alarma: F<13>", [](ConfigModel& m) { m.FlagAlarms[4].Alarms[0].Text = "F\r"; }},
      {"E.MODBUS 7, Nombre: P<13>", [](ConfigModel& m) { m.ModbusChannels[7].Name = "P\r"; }},
      {"Sondas 0, Direccion: 040<13>", [](ConfigModel& m) { m.OneWireProbes[0].Address2 = "040\r"; }},
      {"C.Matematicos 2, Ecuacion de conversion: A0<13>", [](ConfigModel& m) { m.MathChannels[2].Equation = "A0\r"; }},
      {"Macros 7, Macro / Equacion: MACRO7={SMS<13>}", [](ConfigModel& m) { m.MacroLines[7] = "MACRO7={SMS\r}"; }},
      {"Configuracion parametros GPRS, APN Server: apn<13>", [](ConfigModel& m) { m.Gprs.ApnServer = "apn\r"; }},
      {"Parametros FTP, Ruta: /p<13>", [](ConfigModel& m) { m.Gprs.FtpPath = "/p\r"; }},
      {"Configuracion entrada auxiliar 0, Nombre: B<13>", [](ConfigModel& m) { m.AuxInputs[0].Name = "B\r"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    ctx.model = clean;
    c.set(ctx.model);
    sent.clear();
    seam.messages.clear();
    seam.messageAnswers = {MsgResult::Ok};
    EXPECT_FALSE(write());
    EXPECT_TRUE(sent.empty());
    ASSERT_EQ(seam.messages.size(), 1u);
    const QString text = seam.messages[0].text;
    EXPECT_TRUE(text.startsWith("No se puede escribir la configuracion: estos textos contienen un "
                                "caracter de control")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.place))) << text.toStdString();
    EXPECT_EQ(seam.messages[0].title, ctx.profile.ModelName);
  }
  ctx.model = clean;
  EXPECT_TRUE(write()) << "the clean model goes";
}

// The checks again as each group is built: a text stored while the write
// runs is refused before its line, and the write ends there.
TEST_F(ConfigWrite, ATextStoredDuringTheWriteIsCheckedAsItsLineIsBuilt) {
  ctx.profile.DigitalCount = 1;
  for (const char* stored : {"Bomba,NC", "Bomba\r#F3;45000ID=EVIL"}) {
    SCOPED_TRACE(stored);
    ctx.model.DigitalInputs[0].Name = "Bomba";
    sent.clear();
    seam.messages.clear();
    answer = [&](const QByteArray& b) {
      // A store while a timer line is waiting for its answer.
      if (b.startsWith("45010")) ctx.model.DigitalInputs[0].Name = QString::fromLatin1(stored);
      return frameOf(b.startsWith("46") ? "B91" : "BA1");
    };
    seam.messageAnswers = {MsgResult::Ok};
    EXPECT_FALSE(write());
    EXPECT_EQ(count("45000"), 1) << "no further attempt";
    EXPECT_EQ(count("45010"), 1);
    for (const QByteArray& b : sent) EXPECT_FALSE(b.contains("DINAME")) << b.toStdString();
    EXPECT_EQ(count("46"), 0);
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_TRUE(seam.messages[0].text.contains("E.Digitales 0, Nombre: Bomba"))
        << seam.messages[0].text.toStdString();
  }
}

// The link's own guard behind the checks: a line holding a CR goes nowhere,
// and the sender halts (the write and the upload end, with no further
// attempt).
TEST_F(ConfigWrite, ALineTheLinkWillNotSendHaltsTheSender) {
  LineSender sender(*comms, &bar);
  sender.beginAttempt();
  EXPECT_TRUE(sender.send(QStringLiteral("ID=a")));
  EXPECT_FALSE(sender.send(QStringLiteral("ID=a\r#F3;45000ID=EVIL")));
  EXPECT_TRUE(sender.halted());
  EXPECT_FALSE(sender.send(QStringLiteral("ID=b")));
  EXPECT_FALSE(sender.end());
  EXPECT_EQ(sent, (std::vector<QByteArray>{"45000ID=a"}));
}

TEST_F(ConfigWrite, AVoiceCallEntryHoldingAControlCharacterIsRefusedBeforeTheFirstLine) {
  ctx.model.VoiceAuth.StoreNumbers({"600", "60\r1#F3;45000ID=EVIL"});
  seam.messageAnswers = {MsgResult::Ok};
  EXPECT_FALSE(upload());
  EXPECT_TRUE(sent.empty());
  ASSERT_EQ(seam.messages.size(), 1u);
  const QString text = seam.messages[0].text;
  EXPECT_TRUE(text.startsWith("No se puede escribir la lista: estos textos contienen un caracter "
                              "de control")) << text.toStdString();
  EXPECT_TRUE(text.contains("Autorizados llamada de voz 1, Telefono: 60<13>1#F3;45000ID=EVIL"))
      << text.toStdString();
  EXPECT_EQ(seam.messages[0].title, "") << "the voice-call page's messages carry no title";
  ctx.model.VoiceAuth.StoreNumbers({"600"});
  const QByteArray check =
      "B1" + QByteArray::number(uint16_t(ctx.model.VoiceAuth.Crc), 16).toUpper().rightJustified(4, '0');
  answer = [&](const QByteArray& b) {
    return frameOf(b.startsWith("46") ? "B91" : b.startsWith("4E") ? check : "BA1");
  };
  EXPECT_TRUE(upload()) << "a clean list goes";
  EXPECT_EQ(count("45000+TEL=600"), 1);
}

// The bar is set up before the message of a refused write.
TEST_F(ConfigWrite, ARefusedWriteSetsTheBarBeforeItsMessage) {
  bar.setMaximum(100);
  bar.setValue(42);
  ctx.profile.DigitalCount = 1;
  ctx.model.DigitalInputs[0].Name = "Bomba,NC";
  std::pair<int, int> atMessage{-1, -1};
  seam.onMessage = [&](const QString&) { atMessage = {bar.maximum(), bar.value()}; };
  seam.messageAnswers = {MsgResult::Ok};
  EXPECT_FALSE(write());
  EXPECT_EQ(atMessage, (std::pair{350, 0}));
}

TEST_F(ConfigWrite, ASecondsCountBeyond32BitsIsRefused) {
  ctx.model.General.ResendMinutes = 35791395;  // 35791395 x 60 > 2^31 - 1
  EXPECT_TRUE(write()) << "not sent without the resend feature: nothing to refuse";
  ctx.model.Info.Features.Mask = FeatureResendSettings;
  sent.clear();
  seam.messageAnswers = {MsgResult::Ok};
  EXPECT_FALSE(write());
  EXPECT_TRUE(sent.empty());
  ASSERT_EQ(seam.messages.size(), 1u);
  EXPECT_TRUE(seam.messages[0].text.contains("35791395"));
  ctx.model.General.ResendMinutes = 35791394;
  EXPECT_TRUE(write());
  EXPECT_EQ(sentWith("45005"), (std::vector<QByteArray>{"45005RETRYTIME= 2147483640"}));

  LongTimer& t = ctx.model.LongTimers[3];
  t.Enabled = -1;
  t.PeriodDays = 24856;  // 24856 days of 86400 s > 2^31 - 1
  seam.messageAnswers = {MsgResult::Ok};
  sent.clear();
  EXPECT_FALSE(write());
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(seam.messages.back().text.contains(" 3: 24856")) << seam.messages.back().text.toStdString();
  t.PeriodDays = 24855;
  EXPECT_TRUE(write());
  EXPECT_EQ(count("45010LT3= 2147472000,ACT="), 1);
}

TEST_F(ConfigWrite, MacroEntriesPastTheFortiethAreNamedAndNotSent) {
  ctx.model.MacroLines[39] = "MACRO39={a}";
  ctx.model.MacroLines[40] = "MACRO40={b}";
  ctx.model.MacroLines[55] = "F9={c}";
  seam.messageAnswers = {MsgResult::Ok};
  EXPECT_TRUE(write());
  ASSERT_EQ(seam.messages.size(), 1u);
  EXPECT_TRUE(seam.messages[0].text.contains("MACRO40={b}\nF9={c}"));
  EXPECT_FALSE(seam.messages[0].text.contains("MACRO39"));
  EXPECT_EQ(count("45054MACRO39={a}"), 1);
  EXPECT_EQ(count("45055"), 0);
}

TEST_F(ConfigWrite, NoLinkNoWrite) {
  ctx.comms = nullptr;
  EXPECT_FALSE(write());
  EXPECT_TRUE(sent.empty());
}

}  // namespace
}  // namespace talvo::test
