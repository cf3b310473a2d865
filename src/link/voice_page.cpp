/*
 * Edits the phone numbers, the macro choice and the acknowledgement setting of one record. The
 * editor object holds the working state: number edits reach it at each click, while the combo box
 * and the check box are copied into it only when a store or a save begins. Loading, restoring and
 * clearing go the other way, from the editor to the widgets. A one-second timer sets the link
 * buttons and the warning, and writing stores first and then raises a request flag.
 */
#include "link/voice_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/typing_limit.h"
#include "shell/lang.h"

namespace talvo {
namespace {

constexpr int kGateMs = 1000;
constexpr int kPhoneChars = 16;

}  // namespace

VoiceLinkGate VoiceLinkGateFor(bool commsOpen, bool voiceMacroFeature) {
  // With the link closed the buttons are off and there is no warning either. With it open exactly
  // one of the two is true: feature present gives {true, false}, feature absent {false, true}.
  if (!commsOpen) return {false, false};
  return {voiceMacroFeature, !voiceMacroFeature};
}

VoicePage::VoicePage(AppContext& ctx, QWidget* parent)
    : ConfigPageBase(ctx, PageId::Aut_Voz, IndexKind::SingleRecord, parent),
      editor_(ctx.model.VoiceAuth),
      caption_(this, "Autorizados llamada de voz") {
  setFixedSize(kPageArea);
  caption_.label()->setAlignment(Qt::AlignCenter);

  ackCheck_ = Placed(new QCheckBox(this), "ACKCheck", {16, 60, 290, 24});
  macroLabel_ = PlainLabel(this, "MacroLabel", {16, 100, 290, 20});
  pnMacro_ = Placed(new QComboBox(this), "PNMacro", {16, 122, 120, 24});
  phoneLabel_ = PlainLabel(this, "PhoneLabel", {16, 166, 180, 20});
  phoneText_ = Placed(new QLineEdit(this), "PhoneText", {16, 188, 180, 24});
  LimitTyping(phoneText_, kPhoneChars);
  add_ = Placed(new QPushButton(this), "Add", {16, 222, 120, 26});
  del_ = Placed(new QPushButton(this), "Del", {16, 254, 120, 26});
  searchBut_ = Placed(new QPushButton(this), "SearchBut", {16, 286, 120, 26});
  readBut_ = Placed(new QPushButton(this), "ReadBut", {16, 334, 120, 26});
  writeBut_ = Placed(new QPushButton(this), "WriteBut", {16, 366, 120, 26});
  // Both stay off until the first gate check, which the timer makes about a second after build
  // starts it.
  readBut_->setEnabled(false);
  writeBut_->setEnabled(false);
  phoneList_ = Placed(new QListWidget(this), "PhoneList", {330, 56, 303, 420});
  phoneList_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Rows must keep the editor's order, because a row number is used directly as an index into its
  // list when deleting and searching.
  phoneList_->setSortingEnabled(false);

  warning_ = Placed(new QLabel(this), "Warning", {16, 410, 32, 32});
  warning_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
  warningText_ = PlainLabel(this, "WarningText", {56, 404, 260, 76});
  warningText_->setWordWrap(true);
  warning_->hide();
  warningText_->hide();

  StateLabel = PlainLabel(this, "StateLabel", {16, 494, 617, 20});
  PBar = Placed(new QProgressBar(this), "PBar", {16, 518, 617, 20});
  // A range of 0 to 1 at value 0 draws an empty bar; 0 to 0 would show the moving busy indicator.
  PBar->setRange(0, 1);
  PBar->setValue(0);
  PBar->setTextVisible(false);

  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  timer1_->setInterval(kGateMs);
}

void VoicePage::build() {
  connect(add_, &QPushButton::clicked, this, &VoicePage::addClicked);
  connect(del_, &QPushButton::clicked, this, &VoicePage::delClicked);
  connect(searchBut_, &QPushButton::clicked, this, &VoicePage::searchClicked);
  connect(writeBut_, &QPushButton::clicked, this, &VoicePage::writeClicked);
  // "Leer" has nothing to do: it only follows "Escribir"'s enabled state.
  connect(timer1_, &QTimer::timeout, this, &VoicePage::UpdateLinkGate);
  timer1_->start();
}

void VoicePage::loadStep() {
  // Captions come first because LoadText fills the macro box, and showState can only select an
  // entry that exists.
  LoadText();
  editor_.FirstLoad();
  showState();
}

void VoicePage::LoadText() {
  caption_.retranslate();
  ackCheck_->setText(T(QStringLiteral("Habilitar acuse de recibo")));
  add_->setText(T(QStringLiteral("Añadir")));
  del_->setText(T(QStringLiteral("Borrar")));
  macroLabel_->setText(T(QStringLiteral("Macro a ejecutar por llamada de voz:")));
  phoneLabel_->setText(T(QStringLiteral("Telefono:")));
  readBut_->setText(T(QStringLiteral("Leer")));
  searchBut_->setText(T(QStringLiteral("Buscar")));
  writeBut_->setText(T(QStringLiteral("Escribir")));
  // Until the first upload reports its result.
  if (StateLabel->text() == readyText_) {
    // Reached only while the label still shows the text last put here, so a language change does
    // not overwrite an upload's message.
    readyText_ = T(QStringLiteral("Preparado"));
    StateLabel->setText(readyText_);
  }
  warningText_->setText(T(QStringLiteral("La version de firmware del")) + u' ' +
                        profile().ModelName + u' ' +
                        T(QStringLiteral("no soporta la funcion de ejecucion de macro por "
                                         "llamada perdida")));
  // The list is filled anew; the choice stays by position ("No" the first
  // time), whatever the translation of "No" was or is.
  const int choice = pnMacro_->count() == 0 ? 0 : pnMacro_->currentIndex();
  // Clearing the box drops its selection, which is why the index was read beforehand.
  pnMacro_->clear();
  pnMacro_->addItems(VoiceMacroChoices(T(QStringLiteral("No"))));
  pnMacro_->setCurrentIndex(choice);
}

void VoicePage::Clear() {
  editor_.Clear();
  phoneText_->clear();
  showList();
  pnMacro_->setCurrentIndex(editor_.macroChoice);
}

std::function<void()> VoicePage::keepTyping() {
  // The text is copied now and put back when the returned function runs. The guarded pointer turns
  // that into a no-op if the page has been destroyed meanwhile.
  return [page = QPointer<VoicePage>(this), text = phoneText_->text()] {
    if (page) page->phoneText_->setText(text);
  };
}

void VoicePage::LoadData() {
  editor_.LoadData();
  showState();
}

void VoicePage::StoreData() {
  // Without this step the editor would store outdated macro and acknowledgement values, as changes
  // to those two widgets are not passed on when they happen. The numbers need no such copy.
  takeControls();
  editor_.StoreData();
}

void VoicePage::SaveConf() {
  takeControls();
  editor_.SaveConf();
}

void VoicePage::RestoreConf() {
  phoneText_->clear();
  editor_.RestoreConf();
  showState();
}

void VoicePage::showState() {
  showList();
  pnMacro_->setCurrentIndex(editor_.macroChoice);
  ackCheck_->setChecked(editor_.sendAck);
}

void VoicePage::showList() {
  phoneList_->clear();
  phoneList_->addItems(editor_.list.numbers());
}

void VoicePage::takeControls() {
  editor_.macroChoice = pnMacro_->currentIndex();
  editor_.sendAck = ackCheck_->isChecked();
}

void VoicePage::notice(const VoiceListNotice& n) {
  if (!n.text.isEmpty()) messageOk(T(n.text), QString(), n.icon);
}

void VoicePage::addClicked() {
  const QString text = phoneText_->text();
  const VoiceNumberList::AddResult result = editor_.list.add(text);
  // A rejected number stays in the box to be corrected. On any other result the box is emptied,
  // and only Added puts a row in the list.
  if (result == VoiceNumberList::AddResult::Invalid) {
    notice(NoticeFor(result));
    phoneText_->setFocus();
    return;
  }
  if (result == VoiceNumberList::AddResult::Added) phoneList_->addItem(text);
  else notice(NoticeFor(result));
  phoneText_->clear();
  phoneText_->setFocus();
}

void VoicePage::delClicked() {
  const int row = phoneList_->currentRow();
  // A current row can exist without being selected, so the selection is checked too. The widget's
  // row goes only if the editor removed its number, which keeps both lists in step.
  if (phoneList_->selectedItems().isEmpty() || !editor_.list.removeAt(row)) return;
  // takeItem hands ownership of the item to the caller, so it has to be deleted here.
  delete phoneList_->takeItem(row);
}

void VoicePage::searchClicked() {
  int found = -1;
  const VoiceNumberList::SearchResult result = editor_.list.search(phoneText_->text(), &found);
  switch (result) {
    case VoiceNumberList::SearchResult::NothingToSearch: return;
    case VoiceNumberList::SearchResult::Invalid:
      notice(NoticeFor(result));
      phoneText_->setFocus();
      return;
    case VoiceNumberList::SearchResult::NotFound: notice(NoticeFor(result)); return;
    case VoiceNumberList::SearchResult::Found:
      phoneList_->setCurrentRow(found);
      phoneList_->setFocus();
      return;
  }
}

// The list as shown is stored first, so that the upload sends the numbers
// added since the last store (after a read's Clear the list is held back and
// the record keeps its numbers).
void VoicePage::writeClicked() {
  StoreData();
  state().SendAutVoz = true;
  dialogs().setBusy(true);
}

void VoicePage::UpdateLinkGate() {
  // Both inputs are looked up anew on each tick, so opening or closing the link can take up to
  // about a second to show.
  const VoiceLinkGate gate =
      VoiceLinkGateFor(state().CommsOpen, VoiceMacroSupported(model().Info));
  warning_->setVisible(gate.warning);
  warningText_->setVisible(gate.warning);
  readBut_->setEnabled(gate.linkButtons);
  writeBut_->setEnabled(gate.linkButtons);
}

}  // namespace talvo
