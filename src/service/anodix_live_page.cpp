/*
 * Builds a page of displays and lamps in code and refreshes it from the model on its own timer,
 * which runs from construction on. Each tick sets the texts again and, when LiveRefreshDue allows,
 * sends a waiting output mask, copies the probe names once per link, then copies values, bits and
 * clock text. The readings come from ctx_.model.Live; the page itself uses the link only to send
 * outputs. namesShown_ and outputChangePending_ carry the state from one tick to the next, while
 * activated and deactivated set the shared LiveViewActive flag.
 */
#include "service/anodix_live_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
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
namespace {

// The auxiliary channels: name (translated) and unit (as written).
constexpr const char* kAuxNames[AnodixLivePage::kRows] = {
    "Canal 0 (15VCC):", "Canal 1 (150mVCC):", "Canal 2 (100VCA):", "Canal 3 (100VCC):"};
constexpr const char* kAuxUnits[AnodixLivePage::kRows] = {"V", "mV", "V", "V"};

}  // namespace

AnodixLivePage::AnodixLivePage(AppContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), caption_(this, "Tiempo real") {
  setObjectName(QStringLiteral("T_Real_Anodix"));
  setAutoFillBackground(true);
  setFixedSize(kPageArea);
  RTCText = PlainLabel(this, QStringLiteral("RTCText"), QRect(8, 40, 300, 20));
  RTCText->setAlignment(Qt::AlignCenter);
  auto* body = new QWidget(this);
  body->setGeometry(4, 62, kPageArea.width() - 8, kPageArea.height() - 66);

  FrameAN = LiveFrame(body, QStringLiteral("FrameAN"));
  for (int i = 0; i < kRows; ++i) {
    // The name and unit given here stand until Timer1_Timer copies the probe's own over them.
    const DigitRow an = AddDigitRow(GridOf(FrameAN), i, 0, Numbered("Label_AN_Name", i),
                                    QStringLiteral("Analogica %1:").arg(i), Numbered("Digit_AN", i),
                                    6, Numbered("Label_AN_Unit", i), QStringLiteral("Unidad %1").arg(i));
    // Same grid row, starting at column 3 beside the probe group; the empty texts are filled by
    // LoadText.
    const DigitRow aux = AddDigitRow(GridOf(FrameAN), i, 3, Numbered("Label_AUX_Name", i),
                                     QString(), Numbered("Digit_AUX", i), 7,
                                     Numbered("Label_AUX_Unit", i), QString(), RowTexts::Captions);
    Label_AN_Name[size_t(i)] = an.name;
    Digit_AN[size_t(i)] = an.digit;
    Label_AN_Unit[size_t(i)] = an.unit;
    Label_AUX_Name[size_t(i)] = aux.name;
    Digit_AUX[size_t(i)] = aux.digit;
    Label_AUX_Unit[size_t(i)] = aux.unit;
    aux.digit->setText(QString::fromLatin1(kNoValue));
  }
  for (int column : {0, 3}) GridOf(FrameAN)->setColumnStretch(column, 2);
  for (int column : {2, 5}) GridOf(FrameAN)->setColumnStretch(column, 1);

  FrameInputs = LiveFrame(body, QStringLiteral("FrameInputs"));
  const LampRow inputs = AddLampRow(GridOf(FrameInputs), 0, 0, kInputLamps, QStringLiteral("Led_D"),
                                    QStringLiteral("Label_D"), QStringLiteral("D"));
  TakeInto(Led_D, inputs.lamps);
  TakeInto(Label_D, inputs.captions);
  // Spare width goes to column 8, past the lamps, so that it does not spread them apart.
  GridOf(FrameInputs)->setColumnStretch(kInputLamps, 1);

  FrameFlags = LiveFrame(body, QStringLiteral("FrameFlags"));
  const LampRow flags = AddLampRow(GridOf(FrameFlags), 0, 0, kFlagLamps, QStringLiteral("Led_F"),
                                   QStringLiteral("Label_F"), QStringLiteral("F"));
  TakeInto(Led_F, flags.lamps);
  TakeInto(Label_F, flags.captions);

  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(4, 4, 4, 4);
  column->addWidget(FrameAN);
  column->addWidget(FrameInputs);
  column->addWidget(FrameFlags);
  column->addStretch();

  // A new link may lead to another unit: its names are taken again.
  if (ctx_.comms)
    connect(ctx_.comms, &Comms::linkOpenChanged, this, [this](bool open) {
      // Catches a close and reopen that falls between two ticks, which the CommsOpen test in
      // Timer1_Timer would miss.
      if (open) namesShown_ = false;
    });

  // Must follow the building of the frames, labels and lamps, since it uses their pointers without
  // a check.
  LoadText();
  Timer1 = new QTimer(this);
  Timer1->setInterval(kRefreshMs);
  connect(Timer1, &QTimer::timeout, this, &AnodixLivePage::Timer1_Timer);
  Timer1->start();
}

QLabel* AnodixLivePage::Titulo() const { return caption_.label(); }

// Sets the texts at once instead of leaving them to the next tick, up to half a second away.
void AnodixLivePage::activated() {
  ctx_.state.LiveViewActive = true;
  LoadText();
}

void AnodixLivePage::deactivated() { ctx_.state.LiveViewActive = false; }

void AnodixLivePage::LoadText() {
  caption_.retranslate();
  FrameAN->setTitle(T(QStringLiteral("Entradas analogicas")));
  FrameInputs->setTitle(T(QStringLiteral("Entradas/ Salidas digitales")));
  FrameFlags->setTitle(T(QStringLiteral("Flags")));
  for (int i = 0; i < kRows; ++i) {
    Label_AUX_Name[size_t(i)]->setText(T(QString::fromLatin1(kAuxNames[i])));
    Label_AUX_Unit[size_t(i)]->setText(QString::fromLatin1(kAuxUnits[i]));
  }
  TranslateLampTexts(Led_D);
  TranslateLampTexts(Led_F);
}

void AnodixLivePage::Timer1_Timer() {
  LoadText();
  // A link seen closed: whatever opens next may be another unit.
  if (!ctx_.state.CommsOpen) namesShown_ = false;
  // Returning here leaves a waiting output request and the names for a later tick.
  if (!LiveRefreshDue(ctx_)) return;
  const LiveValues& live = ctx_.model.Live;
  // Sending and the names wait while an exchange runs: the names of a link
  // that is opening are read by that exchange.
  const bool busy = linkBusy();
  if (outputChangePending_ && !busy) sendPendingOutputs();
  // Names and units are copied once and then left alone until namesShown_ is cleared; the values
  // below are copied at each refresh that gets this far.
  if (!namesShown_ && !busy) {
    namesShown_ = true;
    for (int i = 0; i < kRows; ++i) {
      Label_AN_Name[size_t(i)]->setText(live.ProbeNames[size_t(i)]);
      Label_AN_Unit[size_t(i)]->setText(live.ProbeUnits[size_t(i)]);
    }
  }
  for (int i = 0; i < kRows; ++i)
    Digit_AN[size_t(i)]->setText(numTextSingle(live.ProbeValues[size_t(i)]));
  ShowBits(Led_D, live.DigitalInputBits);
  ShowBits(Led_F, live.FlagBits);
  RTCText->setText(RtcText(ctx_));
}

// Works on the waiting mask when there is one, so several toggles before a send add up. With
// outputs read as 5, toggling 1 gives 7, and toggling 1 again gives back 5, which is still sent.
// Index 14 flips 16384, the highest bit below the sign of an int16_t.
void AnodixLivePage::ToggleOutputRequest(int16_t index) {
  if (index < 0 || index > kLastOutput) return;
  const int16_t base = outputChangePending_ ? pendingOutputMask_ : ctx_.model.Live.OutputBits;
  pendingOutputMask_ = int16_t(base ^ (1 << index));
  outputChangePending_ = true;
}

bool AnodixLivePage::linkBusy() const { return ctx_.comms && ctx_.comms->busy(); }

bool AnodixLivePage::sendPendingOutputs() {
  Comms* comms = ctx_.comms;
  if (!comms) return false;
  // Does not wait for the link: without a hold the request stays pending and the next due refresh
  // tries again. The hold lasts to the end of the function, so it covers SetOutput.
  Comms::Hold hold = comms->tryAcquire();
  if (!hold) return false;
  // Cleared before the call, so that a toggle arriving during SetOutput would stay pending instead
  // of being wiped afterwards.
  outputChangePending_ = false;
  comms->SetOutput(pendingOutputMask_);
  return true;
}

}  // namespace talvo
