/*
 * Builds the general settings page, moves values between its controls and model().General, and
 * turns the link buttons' clicks into flags for the scheduler. The constructor creates and places
 * the controls, build() fills the combo boxes and connects the signals, and loadStep() shows the
 * model's values before it starts the two timers. From then on Timer1 keeps copying the controls
 * into the model, except during a configuration read. Code that changes the model must therefore
 * call LoadData() before the next tick, or the old control contents overwrite the change.
 */
#include "link/general_page.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

#include "link/comms.h"
#include "platform/controls.h"
#include "platform/typing_limit.h"
#include "platform/dialogs.h"
#include "platform/values.h"
#include "shell/config_file.h"
#include "shell/lang.h"

namespace talvo {
namespace {

constexpr int kSchedulerMs = 1000;
constexpr int kStoreMs = 500;
constexpr int kSignalMax = 32;  // the signal bar's range

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// Coordinates are relative to the parent, so a control inside a group box is placed from that
// box's corner. The Qt parent owns the widget and deletes it; the page's pointers do not.
template <typename W>
W* child(QWidget* parent, const char* name, int x, int y, int w, int h) {
  return Placed(new W(parent), name, QRect(x, y, w, h));
}

QLabel* plainLabel(QWidget* parent, const char* name, int x, int y, int w, int h) {
  return PlainLabel(parent, name, QRect(x, y, w, h));
}

QLineEdit* textBox(QWidget* parent, const char* name, int x, int y, int w, int h, int limit,
                   const char* tip = nullptr) {
  auto* box = child<QLineEdit>(parent, name, x, y, w, h);
  new TypingLimit(box, limit);
  if (tip) box->setToolTip(text(tip));
  return box;
}

// A short coloured line under the signal bar.
void scaleLine(QWidget* parent, int x, int y, int w, const QColor& colour) {
  auto* line = new QFrame(parent);
  line->setGeometry(x, y, w, 2);
  // Without this a plain child widget does not paint its palette's Window colour, and the line
  // would not show.
  line->setAutoFillBackground(true);
  QPalette p = line->palette();
  p.setColor(QPalette::Window, colour);
  line->setPalette(p);
}

// Selects by the item's data, not its position. findData() returns -1 for a value that is not
// there, which leaves the box with nothing selected.
void setItemByData(QComboBox* box, int value) { box->setCurrentIndex(box->findData(value)); }

}  // namespace

// Creates and places the controls but connects no signals and starts no timers. Most captions stay
// empty until LoadText() sets them; the few texts set here, such as the operators' names and
// "Modem", are not translated.
GeneralPage::GeneralPage(AppContext& ctx, QWidget* parent)
    : ConfigPageBase(ctx, PageId::General, IndexKind::SingleRecord, parent),
      caption_(this, "Configuracion de parametros generales") {
  setFixedSize(kPageArea);

  Toolbar = child<QToolBar>(this, "Toolbar", 0, 0, kPageArea.width(), 26);
  Toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  Toolbar->setIconSize(QSize(16, 16));
  toolAbrir_ = Toolbar->addAction(style()->standardIcon(QStyle::SP_DialogOpenButton), QString());
  // The object name does double duty: ToolbarButtonClick() compares it as the button's key, and
  // LoadText() translates it as the button's caption. Changing one of the three names means
  // changing the comparison there too.
  toolAbrir_->setObjectName(QStringLiteral("Abrir"));
  toolGuardar_ = Toolbar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QString());
  toolGuardar_->setObjectName(QStringLiteral("Guardar"));
  Toolbar->addSeparator();
  toolIdioma_ = Toolbar->addAction(style()->standardIcon(QStyle::SP_MessageBoxQuestion), QString());
  toolIdioma_->setObjectName(QStringLiteral("Idioma"));
  // The rows below the toolbar, from the top down: the toolbar takes the
  // height its buttons need at the desktop's font.
  const int toolbarH = std::max(26, Toolbar->sizeHint().height());
  Toolbar->resize(kPageArea.width(), toolbarH);
  // With a toolbar of 26 the caption sits at 28 and the rows at 56, 124, 194, 358 and 460. A
  // taller toolbar moves them all down by the same amount.
  const int captionY = toolbarH + 2;
  const int row1 = captionY + 28;
  const int row2 = row1 + 68;
  const int phones = row2 + 70;
  const int info = phones + 164;
  const int commands = info + 102;
  caption_.label()->setGeometry(8, captionY, kPageArea.width() - 16, 24);

  // Name, SMS centre, restore text.
  FrameNombre = child<QGroupBox>(this, "FrameNombre", 8, row1, 160, 64);
  NameBox = textBox(FrameNombre, "NameBox", 8, 26, 144, 22, 50, "Nombre del equipo");
  FrameCSM = child<QGroupBox>(this, "FrameCSM", 174, row1, 300, 64);
  SMSCBox = textBox(FrameCSM, "SMSCBox", 8, 18, 284, 22, 16);
  CSMMovi = child<QRadioButton>(FrameCSM, "CSMMovi", 8, 41, 78, 20);
  CSMVoda = child<QRadioButton>(FrameCSM, "CSMVoda", 88, 41, 82, 20);
  CSMAmen = child<QRadioButton>(FrameCSM, "CSMAmen", 172, 41, 70, 20);
  CSMOtro = child<QRadioButton>(FrameCSM, "CSMOtro", 244, 41, 52, 20);
  CSMMovi->setText(QStringLiteral("Movistar"));
  CSMVoda->setText(QStringLiteral("Vodafone"));
  CSMAmen->setText(QStringLiteral("Orange"));
  CSMOtro->setText(QStringLiteral("Otro"));
  FrameRest = child<QGroupBox>(this, "FrameRest", 480, row1, 161, 64);
  RestoreText = textBox(FrameRest, "RestoreText", 8, 26, 145, 22, 19,
                        "Texto a pegar cuando desaparece una alarma");

  // Resends, own number, port.
  FrameReenv = child<QGroupBox>(this, "FrameReenv", 8, row2, 130, 66);
  RENVT = textBox(FrameReenv, "RENVT", 8, 26, 50, 22, 3, "Tiempo entre reenvios de alarma");
  Label3 = plainLabel(FrameReenv, "Label3", 62, 28, 44, 18);
  FrameTRenv = child<QGroupBox>(this, "FrameTRenv", 144, row2, 145, 66);
  RENVN = textBox(FrameTRenv, "RENVN", 8, 26, 50, 22, 3, "Numero maximo de reenvios de alarma");
  FrameOwn = child<QGroupBox>(this, "FrameOwn", 295, row2, 120, 66);
  PTLF = textBox(FrameOwn, "PTLF", 8, 26, 104, 22, 16,
                 "Numero de telefono de la tarjeta insertada en el equipo");
  FramePort = child<QGroupBox>(this, "FramePort", 421, row2, 220, 66);
  Puerto = child<QComboBox>(FramePort, "Puerto", 8, 16, 86, 22);
  SearchBut = child<QPushButton>(FramePort, "SearchBut", 98, 16, 114, 22);
  ModemCheck = child<QCheckBox>(FramePort, "ModemCheck", 8, 41, 70, 20);
  ModemCheck->setText(QStringLiteral("Modem"));
  ModemCheck->setToolTip(QStringLiteral("Conectar mediante modem"));
  CallNum = textBox(FramePort, "CallNum", 80, 40, 132, 22, 16, "Numero del equipo a llamar");

  // The authorised telephones: entry fields, mask, list.
  FrameTelefonos = child<QGroupBox>(this, "FrameTelefonos", 8, phones, 633, 160);
  QLabel* labelTlf = plainLabel(FrameTelefonos, "LabelTlf", 8, 22, 70, 20);
  NewTlf =
      textBox(FrameTelefonos, "NewTlf", 80, 20, 120, 22, 16, "Telefono en formato internacional");
  QLabel* labelPrio = plainLabel(FrameTelefonos, "LabelPrio", 8, 50, 70, 20);
  PrioBox = child<QComboBox>(FrameTelefonos, "PrioBox", 80, 48, 120, 22);
  QLabel* labelPriv = plainLabel(FrameTelefonos, "LabelPriv", 8, 78, 70, 20);
  Privilegios = child<QComboBox>(FrameTelefonos, "Privilegios", 80, 76, 120, 22);
  Anadir = child<QPushButton>(FrameTelefonos, "Anadir", 8, 112, 92, 26);
  Borrar = child<QPushButton>(FrameTelefonos, "Borrar", 108, 112, 92, 26);
  CheckMask = child<QCheckBox>(FrameTelefonos, "CheckMask", 214, 20, 186, 20);
  // The first half of the tokens forms the top row, with labels above the boxes, and the second
  // half the bottom row, with labels below. With twelve boxes, i = 7 is the second of the bottom
  // row: x = 216 + 1 * 30 = 246, y = 88.
  for (int i = 0; i < kMaskBoxes; ++i) {
    const bool top = i < kMaskBoxes / 2;
    const int x = 216 + (i % (kMaskBoxes / 2)) * 30;
    const QString token = QString::fromLatin1(kMaskTokens[size_t(i)]);
    auto* box = Placed(new QCheckBox(FrameTelefonos), QStringLiteral("Check") + token,
                       QRect(x, top ? 64 : 88, 24, 20));
    auto* label = PlainLabel(FrameTelefonos, QStringLiteral("Label") + token,
                             QRect(x, top ? 46 : 108, 26, 16));
    label->setText(token);
    MaskBoxes[size_t(i)] = box;
    MaskLabels[size_t(i)] = label;
  }
  const char* maskTips[] = {"Mascara entrada digital 0",   "Mascara entrada digital 1",
                            "Mascara entrada digital 2",   "Mascara entrada digital 3",
                            "Mascara entrada analogica 0", "Mascara entrada analogica 1"};
  // Only the top row gets tips; the array has one for each of its six boxes, in token order.
  for (int i = 0; i < 6; ++i) MaskBoxes[size_t(i)]->setToolTip(text(maskTips[i]));
  ListaTlf = child<QListWidget>(FrameTelefonos, "ListaTlf", 410, 18, 215, 134);
  ListaTlf->setToolTip(QStringLiteral("Lista de telefonos autorizados"));

  // The device information.
  FrameInfo = child<QGroupBox>(this, "FrameInfo", 8, info, 633, 96);
  QLabel* labelFirm = plainLabel(FrameInfo, "LabelFirm", 8, 20, 130, 18);
  FirmText = plainLabel(FrameInfo, "FirmText", 140, 20, 170, 18);
  QLabel* labelSerial = plainLabel(FrameInfo, "LabelSerial", 8, 44, 130, 18);
  SerialText = plainLabel(FrameInfo, "SerialText", 140, 44, 170, 18);
  QLabel* labelVBat = plainLabel(FrameInfo, "LabelVBat", 8, 68, 130, 18);
  VBatText = plainLabel(FrameInfo, "VBatText", 140, 68, 170, 18);
  QLabel* labelGsm = plainLabel(FrameInfo, "LabelGSM", 320, 20, 140, 18);
  RSSIBar = child<QProgressBar>(FrameInfo, "RSSIBar", 462, 20, 96, 16);
  RSSIBar->setRange(0, kSignalMax);
  RSSIBar->setValue(0);
  RSSIBar->setTextVisible(false);
  // The scale: red to about level 9.5, yellow to 12.6, green to 31.6.
  scaleLine(FrameInfo, 462, 37, 29, QColor(255, 0, 0));
  scaleLine(FrameInfo, 491, 37, 10, QColor(255, 255, 0));
  scaleLine(FrameInfo, 501, 37, 57, QColor(0, 192, 0));
  QLabel* labelMaxH = plainLabel(FrameInfo, "LabelMaxH", 320, 44, 140, 18);
  MaxHText = plainLabel(FrameInfo, "MaxHText", 462, 44, 165, 18);
  QLabel* labelUsedH = plainLabel(FrameInfo, "LabelUsedH", 320, 68, 140, 18);
  UsedHText = plainLabel(FrameInfo, "UsedHText", 462, 68, 165, 18);

  // Link and transfer.
  IniCom = child<QPushButton>(this, "IniCom", 8, commands, 160, 28);
  Leer = child<QPushButton>(this, "Leer", 174, commands, 104, 28);
  Escribir = child<QPushButton>(this, "Escribir", 284, commands, 104, 28);
  // Reading and writing need an open link, so both buttons start disabled; ShowLinkState() enables
  // them once the link is open.
  Leer->setEnabled(false);
  Escribir->setEnabled(false);
  ComStat = plainLabel(this, "ComStat", 396, commands, 245, 28);
  PBar = child<QProgressBar>(this, "PBar", 8, commands + 34, 633, 18);
  PBar->setValue(0);
  PBar->setTextVisible(false);
  CharCount = plainLabel(this, "CharCount", 8, commands + 56, 200, 16);
  CharCount->setText(QStringLiteral("Contador de caracteres"));
  CharCount->hide();

  TimerComms = new QTimer(this);
  TimerComms->setObjectName(QStringLiteral("TimerComms"));
  TimerComms->setInterval(kSchedulerMs);
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(kStoreMs);

  // LoadText() translates from these source texts each time, never from a label's current text,
  // which may already be translated. The array's size must match the number of entries: an element
  // left over would hold a null label, which LoadText() would dereference.
  labels_ = {{{labelFirm, "Firm. Version:"},
              {labelSerial, "Numero de serie:"},
              {labelVBat, "VBat:"},
              {labelGsm, "GSM:"},
              {labelMaxH, "Profundidad historico:"},
              {labelUsedH, "Registros ocupados:"},
              {labelPrio, "Prioridad:"},
              {labelTlf, "Telefono:"},
              {labelPriv, "Privilegios:"},
              {Label3, "Min."}}};
}

// Fills the combo boxes, connects the signals and registers the page with Comms. The boxes must be
// filled before ResetNewEntry() looks its defaults up by item data.
void GeneralPage::build() {
  PrioBox->addItem(QStringLiteral("No Prio."), 0);
  for (int p = 1; p <= 8; ++p) PrioBox->addItem(QStringLiteral("Prio. %1").arg(p), p);
  // The data is the privilege's number and runs against the item order: "Administrador" is item 1
  // but has data 2. Code must read currentData(), not currentIndex().
  Privilegios->addItem(QStringLiteral("Tybo"), 3);
  Privilegios->addItem(QStringLiteral("Administrador"), 2);
  Privilegios->addItem(QStringLiteral("U. Avanzado"), 1);
  Privilegios->addItem(QStringLiteral("Usuario"), 0);

  connect(toolAbrir_, &QAction::triggered, this,
          [this] { ToolbarButtonClick(toolAbrir_->objectName()); });
  connect(toolGuardar_, &QAction::triggered, this,
          [this] { ToolbarButtonClick(toolGuardar_->objectName()); });
  connect(toolIdioma_, &QAction::triggered, this,
          [this] { ToolbarButtonClick(toolIdioma_->objectName()); });
  // These listen to clicked(), which setChecked() does not emit. That is why CSMCheck() runs the
  // handler itself after selecting an option from code.
  for (SmsCentreOption o : {SmsCentreOption::Movistar, SmsCentreOption::Vodafone,
                            SmsCentreOption::Orange, SmsCentreOption::Other})
    connect(CsmOption(o), &QRadioButton::clicked, this, [this, o] { CsmOption_Click(o); });
  // The rules of the two boxes hang on the tick's change, so that ticks set
  // from code follow them too.
  connect(ModemCheck, &QCheckBox::toggled, this, [this] { ModemCheck_Click(); });
  connect(CheckMask, &QCheckBox::toggled, this, [this] { CheckMask_Click(); });
  connect(SearchBut, &QPushButton::clicked, this, [this] { SearchBut_Click(); });
  connect(Anadir, &QPushButton::clicked, this, [this] { Anadir_Click(); });
  connect(Borrar, &QPushButton::clicked, this, [this] { Borrar_Click(); });
  connect(IniCom, &QPushButton::clicked, this, [this] { IniCom_Click(); });
  connect(Leer, &QPushButton::clicked, this, [this] { Leer_Click(); });
  connect(Escribir, &QPushButton::clicked, this, [this] { Escribir_Click(); });
  connect(TimerComms, &QTimer::timeout, this, [this] { TimerComms_Timer(); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  // The page also works without a Comms object: it then gets no device information, and its port
  // list stays empty.
  if (Comms* comms = ctx().comms) {
    connect(comms, &Comms::rxCharCountChanged, CharCount,
            [this](qint32 count) { CharCount->setText(QString::number(count)); });
    comms->setInfoView(this);
  }
}

// Takes back the pointer that build() gave to Comms, so that no device report reaches a destroyed
// page. The Comms object in the context must therefore still exist, or be null, when the page is
// deleted.
GeneralPage::~GeneralPage() {
  if (initialised())
    if (Comms* comms = ctx().comms) comms->setInfoView(nullptr);
}

// The order matters: the timers start last, because Timer1 copies the controls into the model.
// Started before LoadData(), it could replace the settings with the contents of empty boxes.
void GeneralPage::loadStep() {
  LoadText();
  LoadData();
  ScanPorts();
  // Both handlers are called directly because toggled() is emitted only on a change. The ticks
  // start out clear, so no signal would come to disable the mask boxes and the number to call.
  CheckMask_Click();
  ModemCheck_Click();
  Puerto->setCurrentIndex(Puerto->count() > 0 ? 0 : -1);
  ResetNewEntry();
  TimerComms->start();
  Timer1->start();
}

// ---- Requests

void GeneralPage::IniCom_Click() {
  dialogs().setBusy(true);
  // Being a flag and not a counter, it makes two clicks before the next tick count as one request,
  // so the link is toggled once and not opened and closed again.
  startStopRequest_ = true;
}

void GeneralPage::Leer_Click() {
  dialogs().setBusy(true);
  readConfRequest_ = true;
}

void GeneralPage::Escribir_Click() {
  dialogs().setBusy(true);
  writeConfRequest_ = true;
}

// ---- ConfigPage

void GeneralPage::LoadText() {
  // Timer1 runs this every half second, so a change of language reaches the page without a
  // notification. It must stay cheap and must not touch what the user types.
  setWindowTitle(T(QStringLiteral("Configuracion general")));
  caption_.retranslate();
  const std::pair<QGroupBox*, const char*> frames[] = {
      {FrameNombre, "Nombre del equipo"},
      {FrameCSM, "Centro servicio SMS"},
      {FrameRest, "Texto restauracion"},
      {FrameReenv, "Tiempo reenvios"},
      {FrameTRenv, "Numero reenvios"},
      {FrameOwn, "Numero propio"},
      {FramePort, "Puerto"},
      {FrameTelefonos, "Lista telefonos autorizados"},
      {FrameInfo, "Informacion del dispositivo"}};
  for (const auto& [frame, source] : frames) frame->setTitle(T(text(source)));
  CheckMask->setText(T(QStringLiteral("Habilitar mascara")));
  Anadir->setText(T(QStringLiteral("Añadir")));
  Borrar->setText(T(QStringLiteral("Borrar")));
  SearchBut->setText(T(QStringLiteral("Buscar puertos")));
  Leer->setText(T(QStringLiteral("Leer conf.")));
  Escribir->setText(T(QStringLiteral("Escribir conf.")));
  for (const CaptionedLabel& l : labels_) l.label->setText(T(text(l.source)));
  for (QAction* a : {toolAbrir_, toolGuardar_, toolIdioma_}) a->setText(T(a->objectName()));
  // ShowLinkState() sets the same caption from the same flag. The two must agree, or the button's
  // text would change back at the next Timer1 tick.
  IniCom->setText(T(state().CommsOpen ? QStringLiteral("Cerrar comunicacion")
                                      : QStringLiteral("Iniciar comunicacion")));
}

void GeneralPage::Clear() {
  model().General = GeneralSettings::Defaults();
  LoadData();
}

// Shows the model in the controls. It does not set the SMS-centre option buttons; CSMCheck() does
// that from the number in SMSCBox.
void GeneralPage::LoadData() {
  const GeneralSettings& g = model().General;
  NameBox->setText(g.DeviceName);
  SMSCBox->setText(g.SmsCentre);
  PTLF->setText(g.OwnNumber);
  RestoreText->setText(g.RestoreText);
  RENVT->setText(QString::number(g.ResendMinutes));
  RENVN->setText(numText(g.ResendCount));
  ListaTlf->clear();
  // Empty slots are skipped, so row numbers and slot numbers can differ. With slots 0 and 2 filled
  // the list has rows 0 and 1, and the next StoreData() moves the second number to slot 1.
  for (int i = 0; i < kListedPhones; ++i)
    if (!g.Phones[size_t(i)].isEmpty()) ListaTlf->addItem(g.Phones[size_t(i)]);
}

void GeneralPage::StoreData() {
  GeneralSettings& g = model().General;
  g.DeviceName = NameBox->text();
  g.SmsCentre = SMSCBox->text();
  g.OwnNumber = PTLF->text();
  g.RestoreText = RestoreText->text();
  // A number that does not fit keeps the field's value.
  if (const auto v = toInt32(Val(RENVT->text()))) g.ResendMinutes = *v;
  if (const auto v = toInt16(Val(RENVN->text()))) g.ResendCount = *v;
  // Slots beyond the last row are emptied, so that a number deleted from the list does not survive
  // in the model.
  for (int i = 0; i < kListedPhones; ++i)
    g.Phones[size_t(i)] = i < ListaTlf->count() ? ListaTlf->item(i)->text() : QString();
  CheckNumberBox(RENVT, QStringLiteral("int"));
  CheckNumberBox(RENVN, QStringLiteral("int"));
}

// Stores first, so that what was typed since the last Timer1 tick is saved as well.
void GeneralPage::SaveConf() {
  StoreData();
  model().General.SaveSection();
}

// Starts from the defaults, so that a field RestoreSection() leaves alone holds its default and
// not the previous configuration's value.
void GeneralPage::RestoreConf() {
  Clear();
  model().General.RestoreSection();
  // Clear() has put the defaults into the controls. Without this second load the next Timer1 tick
  // would store them over the restored settings.
  LoadData();
}

void GeneralPage::Timer1_Timer() {
  // During a read the controls may still show the old settings, and storing them would overwrite
  // values that have just arrived.
  if (!state().ReadInProgress) StoreData();
  LoadText();
}

// ---- The SMS centre

QRadioButton* GeneralPage::CsmOption(SmsCentreOption option) const {
  // "Other" leaves the switch for the final return, so that any value outside the three operators
  // gives CSMOtro and callers never receive a null button.
  switch (option) {
    case SmsCentreOption::Movistar:
      return CSMMovi;
    case SmsCentreOption::Vodafone:
      return CSMVoda;
    case SmsCentreOption::Orange:
      return CSMAmen;
    case SmsCentreOption::Other:
      break;
  }
  return CSMOtro;
}

// An operator's option writes its preset number and locks the box against typing. "Other" keeps
// the number that is there and unlocks the box, so it can serve as a starting point.
void GeneralPage::CsmOption_Click(SmsCentreOption option) {
  if (option == SmsCentreOption::Other) {
    // Enabled before the focus is set, since a disabled widget cannot take the focus.
    SMSCBox->setEnabled(true);
    SMSCBox->setFocus();
    return;
  }
  SMSCBox->setText(SmsCentrePreset(option));
  SMSCBox->setEnabled(false);
}

void GeneralPage::CSMCheck() {
  const SmsCentreOption option = SmsCentreOptionFor(SMSCBox->text());
  CsmOption(option)->setChecked(true);
  CsmOption_Click(option);  // also when it was selected already
}

// With an empty list the focus stays where CSMCheck() left it, which is SMSCBox for "Otro".
// Otherwise the page itself takes the focus.
void GeneralPage::AfterOpen() {
  CSMCheck();
  if (ListaTlf->count() == 0) return;
  ListaTlf->setCurrentRow(0);
  setFocus(Qt::OtherFocusReason);
}

// ---- Toolbar

void GeneralPage::ToolbarButtonClick(const QString& key) {
  ConfigFileCommands* files = ctx().files;
  if (key == u"Abrir") {
    if (files) files->OpenConfigFile();
  } else if (key == u"Guardar") {
    if (files) files->SaveConfigFile();
  } else if (key == u"Idioma") {
    Lang::instance().AskUser();
  }
}

// ---- Ports and modem

QString GeneralPage::SelectedPortItem() const {
  // The scheduler's SelectedPortNumber() takes the digits from this text: "COM 3" gives 3, and the
  // empty string gives 0, meaning no port.
  return Puerto->currentIndex() < 0 ? QString() : Puerto->currentText();
}

// Appends to the list without clearing it, so a caller that scans again must empty the list first.
// Choosing the current item is also left to the caller.
void GeneralPage::ScanPorts() {
  if (Comms* comms = ctx().comms) Puerto->addItems(comms->ScanPorts());
}

void GeneralPage::SearchBut_Click() {
  // Not while the link is open, nor while it is being set up (its port is
  // open then, the link not yet): the list must stay as the start chose.
  if (state().CommsOpen || (ctx().comms && ctx().comms->PortOpen())) return;
  SearchBut->setEnabled(false);
  Puerto->clear();
  ScanPorts();
  // The earlier choice is not kept: after a rescan the first port is selected, or none when the
  // list is empty.
  Puerto->setCurrentIndex(Puerto->count() > 0 ? 0 : -1);
  SearchBut->setEnabled(true);
}

// Clearing the tick only disables the box. The number stays in it, and StartStop() passes both the
// tick and the number to StartComs().
void GeneralPage::ModemCheck_Click() { CallNum->setEnabled(ModemCheck->isChecked()); }

// ---- The authorised telephones

void GeneralPage::CheckMask_Click() {
  const bool on = CheckMask->isChecked();
  for (int i = 0; i < kMaskBoxes; ++i) {
    // Switching the mask off also clears its boxes, so that ticks from an earlier entry do not
    // come back when the mask is switched on again.
    if (!on) MaskBoxes[size_t(i)]->setChecked(false);
    MaskBoxes[size_t(i)]->setEnabled(on);
    MaskLabels[size_t(i)]->setEnabled(on);
  }
}

// Adds the typed number to the list; the model gets it at the next StoreData(). A number that
// PhoneNumberText() rejects leaves all the entry fields as they are, so it can be corrected. After
// an addition, a full list or an empty field, the entry is reset to its defaults.
void GeneralPage::Anadir_Click() {
  const QString typed = NewTlf->text();
  if (!typed.isEmpty()) {
    const std::optional<QString> number = PhoneNumberText(typed);
    if (!number) {
      messageOk(T(QStringLiteral("Error, no es un numero de telefono correcto")),
                profile().ModelName, MsgIcon::Warning);
      NewTlf->setFocus();
      return;
    }
    if (ListaTlf->count() >= kListedPhones) {
      messageOk(T(QStringLiteral("Lista llena")), profile().ModelName, MsgIcon::Information);
    } else {
      std::array<bool, kMaskBoxes> mask{};
      for (int i = 0; i < kMaskBoxes; ++i) mask[size_t(i)] = MaskBoxes[size_t(i)]->isChecked();
      // Without the mask tick a null pointer is passed, which keeps "no mask" distinct from a mask
      // with no box ticked.
      ListaTlf->addItem(BuildPhoneEntry(*number, PrioBox->currentData().toInt(),
                                        Privilegios->currentData().toInt(),
                                        CheckMask->isChecked() ? &mask : nullptr));
    }
  }
  ResetNewEntry();
  NewTlf->setFocus();
}

void GeneralPage::ResetNewEntry() {
  NewTlf->clear();
  // The defaults are item data: 0 is "No Prio." and 2 is "Administrador".
  setItemByData(PrioBox, 0);
  setItemByData(Privilegios, 2);
  CheckMask->setChecked(false);
  CheckMask_Click();
}

void GeneralPage::Borrar_Click() {
  QListWidgetItem* item = ListaTlf->currentItem();
  // A list can have a current item that is not selected, so both are required before anything is
  // deleted.
  if (!item || !item->isSelected()) return;
  // takeItem() hands the item's ownership to the caller, so it must be deleted here.
  delete ListaTlf->takeItem(ListaTlf->row(item));
  // Removing a row can make a neighbour current. Clearing the current row means another click on
  // the button deletes nothing until the user selects a number.
  ListaTlf->setCurrentRow(-1);
}

// ---- Device information

void GeneralPage::showInfo(const DeviceInfo& info, InfoField field) {
  // The signal level goes to a bar, not a label. QProgressBar ignores a value outside its range
  // and would keep the old level, so the reading passes through SignalBarValue() first.
  if (field == InfoField::SignalLevel) {
    RSSIBar->setValue(SignalBarValue(info.SignalLevel));
    return;
  }
  const std::pair<InfoField, QLabel*> labels[] = {{InfoField::Version, FirmText},
                                                  {InfoField::Serial, SerialText},
                                                  {InfoField::BatteryVolts, VBatText},
                                                  {InfoField::LogSize, MaxHText},
                                                  {InfoField::LogUsed, UsedHText}};
  // Only the label of the reported field is touched; a field without an entry in the table changes
  // nothing.
  for (const auto& [shown, label] : labels)
    if (shown == field) label->setText(InfoText(info, field));
}

}  // namespace talvo
