/*
 * Shows the unit's live values on three tabs and takes the operator's requests to change outputs.
 * The constructor builds the tabs through the helpers of live_view_parts, keeps the returned
 * widget pointers in arrays indexed by channel, and starts a timer. Each tick reloads the captions
 * and, when LiveRefreshDue allows it, copies names, values and lamp bits from the model into those
 * widgets. The page reads nothing from the link itself. In the other direction, the output check
 * boxes are only read and cleared through accessors, and OutputChange passes a switch command to
 * the link.
 */
#include "service/realtime_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "link/comms.h"
#include "platform/controls.h"
#include "platform/digit_box.h"
#include "platform/indicator_lamp.h"
#include "platform/values.h"
#include "service/live_view_parts.h"
#include "shell/lang.h"

namespace talvo {

RealTimePage::RealTimePage(AppContext& ctx, QWidget* parent)
    : ShellPage(ctx, PageId::T_Real_Talvo, "Tiempo real", parent) {
  RTCText = PlainLabel(this, QStringLiteral("RTCText"), QRect(8, 40, kPageArea.width() - 16, 20));
  RTCText->setAlignment(Qt::AlignCenter);
  // Fills the page below the clock line: it starts at 62 and is 66 shorter than the page, which
  // leaves a margin of 4 at the bottom.
  SSTab1 = Placed(new QTabWidget(this), QStringLiteral("SSTab1"),
                  QRect(4, 62, kPageArea.width() - 8, kPageArea.height() - 66));
  // The tabs must exist before the timer runs, because its handler writes to their widgets without
  // testing for null. The tab titles stay empty here and are set in LoadText.
  for (int t = 0; t < 3; ++t) {
    auto* tab = new QWidget;
    SSTab1->addTab(tab, QString());
    if (t == 0) buildGeneralTab(tab);
    if (t == 1) buildMathTab(tab);
    if (t == 2) buildModbusTab(tab);
  }
  // The page's clock runs from its creation on, shown or not.
  Timer1 = new QTimer(this);
  Timer1->setInterval(kRefreshMs);
  connect(Timer1, &QTimer::timeout, this, &RealTimePage::Timer1_Timer);
  Timer1->start();
}

void RealTimePage::buildGeneralTab(QWidget* tab) {
  FrameAN = LiveFrame(tab, QStringLiteral("FrameAN"));
  for (int i = 0; i < kProbeRows; ++i) {
    // The name and unit given here are placeholders until a refresh replaces them with the unit's
    // own texts.
    const DigitRow r = AddDigitRow(GridOf(FrameAN), i, 0, Numbered("Label_AN_Name", i),
                                   QStringLiteral("Analogica %1:").arg(i), Numbered("Digit_AN", i),
                                   7, Numbered("Label_AN_Unit", i), QStringLiteral("Unidad"));
    Label_AN_Name[size_t(i)] = r.name;
    Digit_AN[size_t(i)] = r.digit;
    Label_AN_Unit[size_t(i)] = r.unit;
  }
  // Column 1 gets no stretch because the digit display has a fixed size; spare width goes to the
  // name and the unit, two parts to one.
  GridOf(FrameAN)->setColumnStretch(0, 2);
  GridOf(FrameAN)->setColumnStretch(2, 1);

  // Inputs I7..I0 with the mains lamp left of them; outputs under the
  // inputs' right end, and their request boxes under them.
  FrameIO = LiveFrame(tab, QStringLiteral("FrameIO"));
  QGridLayout* io = GridOf(FrameIO);
  const LampRow inputs = AddLampRow(io, 0, 0, kInputLamps, QStringLiteral("Led_D"),
                                    QStringLiteral("Label1"), QStringLiteral("I"));
  TakeInto(Led_D, inputs.lamps);
  TakeInto(Label1, inputs.captions);
  // AddLampRow captioned this lamp "I8" like its neighbours, so the caption is replaced
  // afterwards.
  Label1[8]->setText(QStringLiteral("UPS"));
  // Hidden only until the first LoadText, which shows the lamp and its caption.
  Led_D[8]->hide();
  Label1[8]->hide();
  // Lines up the right ends of both rows: output 0 lands in column outputsAt + kOutputBoxes - 1,
  // which is kInputLamps - 1, the column of input 0. There must be more inputs than outputs,
  // because Label3 spans the columns left over.
  const int outputsAt = kInputLamps - kOutputBoxes;
  // A lamp row takes two grid rows, lamps and captions, so the inputs fill rows 0 and 1, the
  // outputs rows 2 and 3, and the check boxes go in row 4.
  const LampRow outputs = AddLampRow(io, 2, outputsAt, kOutputBoxes, QStringLiteral("Led_O"),
                                     QStringLiteral("Label2"), QStringLiteral("O"));
  TakeInto(Led_O, outputs.lamps);
  TakeInto(Label2, outputs.captions);
  Label3 = PlainLabel(FrameIO, QStringLiteral("Label3"));
  Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  io->addWidget(Label3, 4, 0, 1, outputsAt);
  for (int k = 0; k < kOutputBoxes; ++k) {
    auto* box = Named(new QCheckBox(FrameIO), Numbered("CheckCambiarEstado", k));
    // The same right-to-left placing as in AddLampRow, so box k stands under output lamp k. A
    // change to one needs the same change in the other.
    io->addWidget(box, 4, outputsAt + kOutputBoxes - 1 - k, Qt::AlignHCenter);
    CheckCambiarEstado[size_t(k)] = box;
  }

  FrameFlags = LiveFrame(tab, QStringLiteral("FrameFlags"));
  const LampRow flags = AddLampRow(GridOf(FrameFlags), 0, 0, kFlagLamps, QStringLiteral("Led_F"),
                                   QStringLiteral("Label4"), QStringLiteral("F"));
  TakeInto(Led_F, flags.lamps);
  TakeInto(Label4, flags.captions);

  FrameCNT = LiveFrame(tab, QStringLiteral("FrameCNT"));
  QGridLayout* cnt = GridOf(FrameCNT);
  for (int i = 0; i < kCounterRows; ++i) {
    // Each grid row holds two groups: the counter in columns 0 and 1, the flow in columns 3 to 5.
    // The counter has no unit label, so c.unit is null and column 2 stays empty.
    const DigitRow c = AddDigitRow(cnt, i, 0, Numbered("Label_CNT_Name", i),
                                   QStringLiteral("TOTAL %1:").arg(i), Numbered("Digit_CNT", i), 10);
    const DigitRow f = AddDigitRow(cnt, i, 3, Numbered("Label_FL_Name", i),
                                   QStringLiteral("CAUDAL %1:").arg(i), Numbered("Digit_FL", i), 6,
                                   Numbered("Label_FL_Unit", i), QStringLiteral("Unidad 0"));
    Label_CNT_Name[size_t(i)] = c.name;
    Digit_CNT[size_t(i)] = c.digit;
    Label_FL_Name[size_t(i)] = f.name;
    Digit_FL[size_t(i)] = f.digit;
    Label_FL_Unit[size_t(i)] = f.unit;
  }
  // Row 8 is filled by the refresh but not shown.
  for (QWidget* w : {static_cast<QWidget*>(Label_CNT_Name[8]), static_cast<QWidget*>(Digit_CNT[8]),
                     static_cast<QWidget*>(Label_FL_Name[8]), static_cast<QWidget*>(Digit_FL[8]),
                     static_cast<QWidget*>(Label_FL_Unit[8])})
    w->hide();
  // Keeps the empty column between the counter and flow groups as a visible gap.
  cnt->setColumnMinimumWidth(2, 8);
  cnt->setColumnStretch(0, 2);
  cnt->setColumnStretch(3, 2);
  cnt->setColumnStretch(5, 1);

  auto* grid = new QGridLayout(tab);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setSpacing(4);
  grid->addWidget(FrameAN, 0, 0);
  grid->addWidget(FrameIO, 0, 1);
  grid->addWidget(FrameFlags, 1, 0, 1, 2);
  grid->addWidget(FrameCNT, 2, 0, 1, 2);
  grid->setRowStretch(3, 1);
}

void RealTimePage::buildMathTab(QWidget* tab) {
  FrameCMat = LiveFrame(tab, QStringLiteral("FrameCMat"));
  for (int i = 0; i < kMathRows; ++i) {
    const DigitRow r = AddDigitRow(GridOf(FrameCMat), i, 0, Numbered("Label_MAT_Name", i),
                                   QStringLiteral("Matematico %1:").arg(i),
                                   Numbered("Digit_MAT", i), 6, Numbered("Label_MAT_Unit", i),
                                   QStringLiteral("Unidad %1").arg(i));
    Label_MAT_Name[size_t(i)] = r.name;
    Digit_MAT[size_t(i)] = r.digit;
    Label_MAT_Unit[size_t(i)] = r.unit;
  }
  GridOf(FrameCMat)->setColumnStretch(0, 2);
  GridOf(FrameCMat)->setColumnStretch(2, 1);
  FrameRMat = LiveFrame(tab, QStringLiteral("FrameRMat"));
  for (int i = 0; i < kRegisterRows; ++i) {
    // No unit name is passed, so r.unit is null and is not stored. RowTexts::Captions gives plain
    // labels, which are not shortened.
    const DigitRow r = AddDigitRow(GridOf(FrameRMat), i, 0, Numbered("Label_RMAT_Name", i),
                                   QStringLiteral("M%1:").arg(i), Numbered("Digit_RMAT", i), 10,
                                   {}, {}, RowTexts::Captions);
    Label_RMAT_Name[size_t(i)] = r.name;
    Digit_RMAT[size_t(i)] = r.digit;
  }
  // Column 2 is empty in this frame; letting it take the spare width keeps the names and displays
  // together on the left.
  GridOf(FrameRMat)->setColumnStretch(2, 1);
  auto* grid = new QGridLayout(tab);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->addWidget(FrameCMat, 0, 0, Qt::AlignTop);
  grid->addWidget(FrameRMat, 0, 1, Qt::AlignTop);
  grid->setRowStretch(1, 1);
}

void RealTimePage::buildModbusTab(QWidget* tab) {
  FrameModbus = LiveFrame(tab, QStringLiteral("FrameModbus"));
  // Needs an even kModbusRows: an odd one would put its last row into a third group. With 17 rows,
  // for instance, kPerColumn is 8 and row 16 would start at column 8.
  constexpr int kPerColumn = kModbusRows / 2;
  for (int i = 0; i < kModbusRows; ++i) {
    // Fills the left group from top to bottom, then the right one. The groups start four columns
    // apart: three for name, display and unit, and column 3 as the space between them. If
    // kPerColumn were 8, row 11 would go to grid row 3, column 4.
    const DigitRow r =
        AddDigitRow(GridOf(FrameModbus), i % kPerColumn, i / kPerColumn * 4,
                    Numbered("Label_MB_Name", i), QStringLiteral("MODBUS %1:").arg(i),
                    Numbered("Digit_MB", i), 7, Numbered("Label_MB_Unit", i),
                    QStringLiteral("Unidad"), RowTexts::Captions);
    Label_MB_Name[size_t(i)] = r.name;
    Digit_MB[size_t(i)] = r.digit;
    Label_MB_Unit[size_t(i)] = r.unit;
  }
  GridOf(FrameModbus)->setColumnStretch(3, 1);
  auto* grid = new QVBoxLayout(tab);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->addWidget(FrameModbus);
  grid->addStretch();
}

void RealTimePage::activated() {
  // This flag is one of the two conditions of LiveRefreshDue, so values start to flow with the
  // next timer tick after the page is shown, provided the link is open.
  state().LiveViewActive = true;
  LoadText();
}

// Runs when the page is shown and again on each timer tick, so it must be repeatable. A title,
// caption or visibility that it sets cannot be changed lastingly from elsewhere: the next tick
// puts it back.
void RealTimePage::LoadText() {
  ShellPage::LoadText();
  FrameIO->setTitle(T(QStringLiteral("Entradas / Salidas digitales")));
  FrameCNT->setTitle(T(QStringLiteral("Contadores / Caudalimetros")));
  FrameFlags->setTitle(T(QStringLiteral("Flags")));
  FrameModbus->setTitle(T(QStringLiteral("Variables MODBUS")));
  FrameCMat->setTitle(T(QStringLiteral("Canales matematicos")));
  FrameRMat->setTitle(T(QStringLiteral("Registros matematicos")));
  SSTab1->setTabText(0, T(QStringLiteral("General")));
  SSTab1->setTabText(1, T(QStringLiteral("C.Matematicos")));
  SSTab1->setTabText(2, T(QStringLiteral("MODBUS")));
  Label3->setText(T(QStringLiteral("Cambiar estado")));
  TranslateLampTexts(Led_D);
  TranslateLampTexts(Led_O);
  TranslateLampTexts(Led_F);
  // This edition: the probes, the mains lamp, and only the outputs it has.
  FrameAN->setTitle(T(QStringLiteral("Sondas")));
  Led_D[8]->show();
  Label1[8]->show();
  for (int k = 0; k < kOutputBoxes; ++k) {
    // Lamp, caption and check box of an output go together. With an OutputCount of 4, outputs 0 to
    // 3 are shown and those from 4 on are hidden.
    const bool offered = k < profile().OutputCount;
    Led_O[size_t(k)]->setVisible(offered);
    Label2[size_t(k)]->setVisible(offered);
    CheckCambiarEstado[size_t(k)]->setVisible(offered);
  }
}

void RealTimePage::Timer1_Timer() {
  // Comes before the check below, so the captions follow the translation even while the link is
  // closed or another page is on show.
  LoadText();
  // Returning here leaves the last values, lamps and clock text standing instead of blanking them.
  if (!LiveRefreshDue(ctx())) return;
  // Each step stands alone: nothing one of them meets stops the next.
  const LiveValues& live = model().Live;
  // Names and units are copied on each refresh, not just once, so new ones in the model appear
  // without rebuilding the page.
  for (int i = 0; i < kCounterRows; ++i) {
    Label_CNT_Name[size_t(i)]->setText(live.CounterNames[size_t(i)]);
    Label_FL_Name[size_t(i)]->setText(live.FlowNames[size_t(i)]);
    Label_FL_Unit[size_t(i)]->setText(live.FlowUnits[size_t(i)]);
  }
  for (int i = 0; i < kProbeRows; ++i) {
    Label_AN_Name[size_t(i)]->setText(live.AnalogNames[size_t(i)]);
    Label_AN_Unit[size_t(i)]->setText(live.AnalogUnits[size_t(i)]);
  }
  for (int i = 0; i < kMathRows; ++i) {
    Label_MAT_Name[size_t(i)]->setText(live.MathNames[size_t(i)]);
    Label_MAT_Unit[size_t(i)]->setText(live.MathUnits[size_t(i)]);
  }
  for (int i = 0; i < kCounterRows; ++i) {
    Digit_CNT[size_t(i)]->setText(numText(live.CounterValues[size_t(i)]));
    Digit_FL[size_t(i)]->setText(numTextSingle(live.FlowRates[size_t(i)]));
  }
  for (int i = 0; i < kProbeRows; ++i)
    Digit_AN[size_t(i)]->setText(numTextSingle(live.AnalogValues[size_t(i)]));
  ShowBits(Led_D, live.DigitalInputBits);
  // span::first must not be asked for more elements than the span has, and a negative count would
  // become a huge size_t. The clamp turns -1 into 0 and anything above kOutputBoxes into
  // kOutputBoxes.
  const int outputs = std::clamp(int(profile().OutputCount), 0, kOutputBoxes);
  // Lamps past the profile's count are left as they are; LoadText hides them.
  ShowBits(std::span(Led_O).first(size_t(outputs)), live.OutputBits);
  ShowBits(Led_F, live.FlagBits);
  // Without this feature the math and register displays are not written, although the math names
  // and units above are copied in any case.
  if (model().Info.Features.has(FeatureMathChannels)) {
    for (int i = 0; i < kMathRows; ++i)
      Digit_MAT[size_t(i)]->setText(numTextSingle(live.MathValues[size_t(i)]));
    for (int i = 0; i < kRegisterRows; ++i) {
      // A register text that is not a number leaves its box as it was.
      const QString& text = live.MathRegisters[size_t(i)];
      if (IsFloatText(text)) Digit_RMAT[size_t(i)]->setText(numTextDouble(Val(text)));
    }
  }
  RTCText->setText(RtcText(ctx()));
}

// An index outside the boxes counts as not requested, so the array is never read out of bounds.
// The box is only read; clearOutputRequest unticks it.
bool RealTimePage::outputRequested(int i) const {
  return i >= 0 && i < kOutputBoxes && CheckCambiarEstado[size_t(i)]->isChecked();
}

void RealTimePage::clearOutputRequest(int i) {
  if (i >= 0 && i < kOutputBoxes) CheckCambiarEstado[size_t(i)]->setChecked(false);
}

// Asks for the opposite of the output's last known state, taken from the model. With OutputBits at
// 5, output 0 is on and is asked to go off, while output 1 is off and is asked to go on. The lamp
// is not touched here: it follows at a later refresh, once the model holds the new bits.
void RealTimePage::OutputChange(int16_t i) {
  Comms* comms = ctx().comms;
  if (!comms) return;
  // The range test comes first because shifting by a negative count is undefined; an index outside
  // 0 to 15 reads as off.
  const bool isOn = i >= 0 && i < 16 && (model().Live.OutputBits >> i & 1) != 0;
  comms->SetSingleOutput(i, !isOn);
}

}  // namespace talvo
