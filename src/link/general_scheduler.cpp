// The general page's one-second scheduler: every scheduled exchange with the
// unit runs from its tick, in a fixed order (see general_page.h).
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>

#include "link/comms.h"
#include "link/general_page.h"
#include "link/scheduler_services.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "shell/lang.h"

namespace talvo {
namespace {

constexpr qint64 kClockToleranceSecs = 10 * 60;

QString tr8(const char* utf8) { return T(QString::fromUtf8(utf8)); }

// The page of `id` cast to the interface, created on first use when `create`.
template <typename Interface>
Interface* pageAs(AppContext& ctx, PageId id, bool create) {
  if (!ctx.pages || (!create && !ctx.pages->exists(id))) return nullptr;
  return dynamic_cast<Interface*>(ctx.pages->widget(id));
}

}  // namespace

bool ClockIsOff(const QDateTime& unit, const QDateTime& now) {
  if (!unit.isValid() || !now.isValid()) return true;
  // Both to the whole second, as the unit keeps its clock: the PC's
  // milliseconds must not move the ten-minute boundary.
  const auto toSecond = [](QDateTime t) {
    const QTime time = t.time();
    t.setTime(QTime(time.hour(), time.minute(), time.second()));
    return t;
  };
  return qAbs(toSecond(unit).secsTo(toSecond(now))) > kClockToleranceSecs;
}

void GeneralPage::TimerComms_Timer() {
  // One tick at a time: a tick that comes during another's waits returns.
  if (ticking_) return;
  Comms* comms = ctx().comms;
  // The whole tick holds the link; while another exchange has it (a dialog's
  // exchange, the terminal's reader) the turn is lost and every request
  // stays set.
  Comms::Hold hold;
  if (comms) {
    hold = comms->tryAcquire();
    if (!hold) return;
  }
  ticking_ = true;
  const auto endOfTick = qScopeGuard([this] { ticking_ = false; });

  CloseOnCarrierLoss();
  if (startStopRequest_) StartStop();
  if (!state().CommsOpen && state().SendFirmFlag) DropFirmwareRequest();
  if (!comms || !state().CommsOpen || state().TestRunning) return;
  if (writeConfRequest_)
    Transfer(writeConfRequest_, "Escribiendo configuracion...", "Configuracion escrita con exito",
             &ConfigTransfer::WriteConf);
  if (readConfRequest_)
    Transfer(readConfRequest_, "Descargando configuracion...",
             "Configuracion descargada con exito", &ConfigTransfer::ReadConf);
  if (!state().TerminalActive) Poll();
  if (state().SendAutVoz) UploadVoiceList();
  if (state().SendFirmFlag) DownloadFirmware();
}

// ---- Opening and closing

void GeneralPage::CloseOnCarrierLoss() {
  Comms* comms = ctx().comms;
  if (!comms || !comms->CloseRequested()) return;
  dialogs().setBusy(true);
  const bool closed = comms->CloseIfRequested();
  // A start/stop still pending was asked for while the link was open (every
  // tick that finds the request serves it): it asked for this very close,
  // and must not dial again.
  if (closed) startStopRequest_ = false;
  ShowLinkState();
  dialogs().setBusy(false);
}

void GeneralPage::StartStop() {
  dialogs().setBusy(true);
  Comms* comms = ctx().comms;
  if (state().CommsOpen) {
    // The way the link was opened decides whether the modem is hung up, not
    // the "Modem" box of now.
    if (comms) comms->CloseComs();
    state().CommsOpen = false;
  } else {
    ComStat->setText(T(QStringLiteral("Detectando ")) + profile().ModelName +
                     QStringLiteral("..."));
    // An empty number to call with "Modem" ticked is a direct cable.
    const bool open =
        comms && comms->StartComs(SelectedPortNumber(), ModemCheck->isChecked(), CallNum->text());
    state().CommsOpen = open;
    if (open) ReadUnitStateAfterOpen();
  }
  ShowLinkState();
  dialogs().setBusy(false);
  startStopRequest_ = false;
}

void GeneralPage::ReadUnitStateAfterOpen() {
  Comms& comms = *ctx().comms;
  // What these find is shown or kept; their outcome is not looked at.
  comms.ReadInfo();
  comms.ReadTotalCount();
  comms.ReadIOParameter();
  comms.ReadDeviceRTC();
  AskToSetTheClock();
}

void GeneralPage::AskToSetTheClock() {
  if (!ClockIsOff(model().Clock.Time, Clock::now())) return;
  const MsgResult answer = dialogs().message(
      tr8("Parece que la hora del dispositivo no esta sincronizada, desea sincronizarlo con la "
          "hora del PC?"),
      profile().ModelName, MsgIcon::None, MsgButtons::YesNo);
  if (answer == MsgResult::Yes) ctx().comms->WriteDeviceRTC();
}

void GeneralPage::ShowLinkState() {
  const bool open = state().CommsOpen;
  ComStat->setText(tr8(open ? "Comunicacion iniciada" : "Comunicacion no iniciada"));
  IniCom->setText(tr8(open ? "Cerrar comunicacion" : "Iniciar comunicacion"));
  Leer->setEnabled(open);
  Escribir->setEnabled(open);
}

int GeneralPage::SelectedPortNumber() const {
  // "COM 12": the number is all the digits after "COM"; 0 (no port, which
  // fails as a port that cannot be opened) without one.
  const QString item = SelectedPortItem();
  if (!item.startsWith(u"COM")) return 0;
  QString digits;
  for (QChar c : item.mid(3))
    if (c >= u'0' && c <= u'9') digits += c;
  bool ok = false;
  const int number = digits.toInt(&ok);
  return ok ? number : 0;
}

// ---- The transfers

void GeneralPage::Transfer(bool& request, const char* busyText, const char* doneText,
                           bool (ConfigTransfer::*operation)(QProgressBar*)) {
  dialogs().setBusy(true);
  setEnabled(false);
  Leer->setEnabled(false);
  Escribir->setEnabled(false);
  ComStat->setText(tr8(busyText));
  const bool ok = (TransferOf(ctx()).*operation)(PBar);
  ComStat->setText(tr8(ok ? doneText : "Error!"));
  Leer->setEnabled(true);
  Escribir->setEnabled(true);
  setEnabled(true);
  dialogs().setBusy(false);
  request = false;
}

void GeneralPage::UploadVoiceList() {
  dialogs().setBusy(true);
  const VoiceUploadControls voice =
      VoiceUploadControlsOf(ctx().pages ? ctx().pages->widget(PageId::Aut_Voz) : nullptr);
  if (voice.stateLabel) voice.stateLabel->setText(tr8("Escribiendo..."));
  const bool ok = TransferOf(ctx()).WriteAutVoz(voice.progressBar);
  if (voice.stateLabel) voice.stateLabel->setText(tr8(ok ? "Lista escrita con exito" : "Error!"));
  dialogs().setBusy(false);
  state().SendAutVoz = false;
}

void GeneralPage::DownloadFirmware() {
  dialogs().setBusy(true);
  ctx().setNavigationEnabled(false);
  if (auto* firmware = pageAs<FirmwareSender>(ctx(), PageId::Firm, true)) firmware->SendFirmware();
  ctx().setNavigationEnabled(true);
  dialogs().setBusy(false);
  state().SendFirmFlag = false;
}

void GeneralPage::DropFirmwareRequest() {
  if (auto* firmware = pageAs<FirmwareSender>(ctx(), PageId::Firm, false))
    firmware->FirmwareRequestDropped();
  dialogs().setBusy(false);
  state().SendFirmFlag = false;
}

// ---- Polling

void GeneralPage::Poll() {
  Comms& comms = *ctx().comms;
  comms.ReadInfo();
  if (!state().LiveViewActive) return;
  if (auto* view = pageAs<LiveView>(ctx(), PageId::T_Real_Talvo, false)) {
    for (int i = 0; i < profile().OutputCount; ++i) {
      if (!view->outputRequested(i)) continue;
      view->OutputChange(int16_t(i));
      view->clearOutputRequest(i);
    }
  }
  comms.ReadRealTime();
  comms.ReadDeviceRTC();
}

}  // namespace talvo
