// The link set-up and close, direct or through a GSM modem, the modem's line
// dialogue and the notice of a lost carrier.
#include <QWidget>

#include "link/comms.h"
#include "platform/codec.h"
#include "platform/dialogs.h"
#include "platform/pumped_wait.h"
#include "shell/app_context.h"
#include "shell/lang.h"
#include "shell/pw_form.h"

namespace talvo {
namespace {

constexpr int kPasswordPrompts = 3;
// The modem's answer to a line it could not take at that moment; the line is
// sent again.
constexpr char16_t kModemBusy[] = u"+CME ERROR: 515";
// Shown as it stands, untranslated.
constexpr char16_t kCarrierLost[] = u"Se corto la comunicacion";
// A set-up that found its port closed under it.
constexpr char16_t kPortLost[] = u"The serial port was closed during the link set-up";

const char* const kModemSetUp[] = {"ATE0", "AT\\Q3", "AT\\N5", "AT+IFC=2,2"};

bool isDialCharacter(QChar c) {
  if (c.unicode() >= 128) return false;
  if (c.isDigit()) return true;
  switch (c.toUpper().unicode()) {
    case u'+':
    case u'*':
    case u'#':
    case u',':
    case u'W':
    case u'P':
    case u'T':
      return true;
    default:
      return false;
  }
}

}  // namespace

void Comms::setPromptParent(QWidget* parent) { promptParent_ = parent; }

QString Comms::DialString(const QString& number) {
  QString dial;
  for (QChar c : number) {
    if (c == u' ' || c == u'-') continue;
    if (!isDialCharacter(c)) return {};
    dial += c;
  }
  return dial;
}

bool Comms::StartComs(int port, const QString& addres) {
  if (linkOpen_) setLinkOpen(false, false);
  closeRequested_ = false;
  const bool modem = !addres.isEmpty();
  if (!setUpLink(port, addres)) {
    closePort();
    setLinkOpen(false, false);
    return false;
  }
  setLinkOpen(true, modem);
  return true;
}

bool Comms::setUpLink(int port, const QString& addres) {
  const bool modem = !addres.isEmpty();
  const QString dial = DialString(addres);
  // Checked before anything goes out: no typed or filed text may add a
  // command or a line end to the modem dialogue.
  if (modem && dial.isEmpty()) return failSetUp(T("El numero a llamar no es valido"));
  if (!openPort(port)) return failSetUp(portError());

  if (!modem) {
    replyTimeOut_ = timing_.directReplyMs;
    // Frames the unit sends on its own are discarded until it is quiet.
    drainFrames(timing_.setupDrainMs);
  } else {
    replyTimeOut_ = timing_.modemReplyMs;
    for (const char* line : kModemSetUp) TxGsm(QString::fromLatin1(line), timing_.modemLineMs);
    TxGsm(QStringLiteral("ATD") + dial, replyTimeOut_);
    if (!PortOpen()) return failSetUp(QString::fromUtf16(kPortLost));
    if (!RxBuf.startsWith(u"CONNECT")) return false;
    for (int attempt = 0; attempt < kPasswordPrompts; ++attempt) {
      AskPassword(PassWord, ctx_.profile, promptParent_);
      if (PassWord.isEmpty()) continue;
      TxSer(QStringLiteral("#11") + PassWord, replyTimeOut_);
      if (RxBuf == u"#PassWord=1") break;
    }
    // The call is up: a set-up that fails from here hangs it up.
    modemLink_ = true;
  }

  TxSer(QStringLiteral("#40"), replyTimeOut_);
  // A port gone under the set-up must not pass on a reply left from before.
  if (!PortOpen()) return failSetUp(QString::fromUtf16(kPortLost));
  if (RxBuf.startsWith(u"#BF")) return true;
  if (modemLink_) {
    closing_ = true;
    hangUp();
    closing_ = false;
  }
  return false;
}

bool Comms::failSetUp(const QString& error) {
  if (!error.isEmpty())
    dialogs().message(error, ctx_.profile.ModelName, MsgIcon::Warning, MsgButtons::Ok);
  return false;
}

void Comms::hangUp() {
  if (!PortOpen()) return;
  // "+++" with silence before, between and after, then the hang-up.
  Delay(timing_.escapeGuardMs);
  Output(QStringLiteral("+"));
  Delay(timing_.escapeGapMs);
  Output(QStringLiteral("+"));
  Delay(timing_.escapeGapMs);
  Output(QStringLiteral("+"));
  Delay(timing_.escapeGuardMs);
  TxGsm(QStringLiteral("ATH"), timing_.hangupMs);
}

void Comms::CloseComs() {
  // The mode the link was opened with decides, not the modem box.
  const bool modem = linkOpen_ && modemLink_;
  closeRequested_ = false;
  closing_ = true;
  if (modem) hangUp();
  closePort();
  closing_ = false;
  setLinkOpen(false, false);
}

bool Comms::CloseIfRequested() {
  if (!closeRequested_) return false;
  closeRequested_ = false;
  if (!linkOpen_) return false;
  CloseComs();
  return true;
}

void Comms::setLinkOpen(bool open, bool modem) {
  linkOpen_ = open;
  modemLink_ = open && modem;
  const bool changed = ctx_.state.CommsOpen != open;
  ctx_.state.CommsOpen = open;
  if (changed) emit linkOpenChanged(open);
}

void Comms::onCarrierChanged(bool present) {
  // Only a loss counts, and only on an open link outside our own set-up and
  // hang-up: many cables carry no carrier at all, and the port reports
  // changes, never a level.
  if (present || !linkOpen_ || closing_) return;
  if (modemLink_ && !closeRequested_) {
    // A dead call would cost a modem time-out per exchange: close it.
    closeRequested_ = true;
    emit closeRequestRaised();
  }
  dialogs().message(QString::fromUtf16(kCarrierLost), ctx_.profile.ModelName, MsgIcon::None,
                    MsgButtons::Ok);
}

// ---- The modem dialogue

void Comms::TxGsm(const QString& text, int32_t timeOut) {
  if (!PortOpen()) return;
  WaitScope scope(*this);
  // Lines the modem sent on its own are discarded until it is quiet.
  drainWith(timing_.modemDrainMs, [this](int32_t ms) { return RxGsm(ms); });
  for (int n = 0; n < kSends; ++n) {
    Output(text + QChar(u'\r'));
    if (timeOut <= 0) return;
    if (RxGsm(timeOut) && RxBuf != kModemBusy) return;
  }
}

bool Comms::RxGsm(int32_t timeOut) {
  if (!PortOpen()) return false;
  WaitScope scope(*this);
  forgetPartialFrame();
  QString line;
  bool started = false;
  const bool ended = pumpUntil(timeOut, [&] {
    while (port_->bytesWaiting() > 0) {
      const QByteArray b = port_->read(1);
      if (b.isEmpty()) return false;
      const auto c = static_cast<unsigned char>(b[0]);
      if (!started) {
        // A line starts at a printable character other than the blank.
        started = c >= 33 && c <= 126;
        if (started) line = QChar(c);
      } else if (c == '\r') {
        return true;
      } else {
        line += ansiChar(c);
      }
    }
    return false;
  });
  RxBuf = ended ? line : QString();
  return ended;
}

}  // namespace talvo
