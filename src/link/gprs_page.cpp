/*
 * Builds the GPRS settings page and moves its values between the controls and the one record
 * behind it. The constructor makes the controls and, through the add helpers, fills two tables:
 * boxes_ pairs each text box with a form field, captions_ pairs each captioned control with its
 * untranslated text. LoadText, LoadData, StoreData and CheckFields loop over these tables, so a
 * new text box for an existing form field needs only its addBox call. The two address boxes and
 * the two ticks are outside boxes_ and are moved one by one.
 */
#include "link/gprs_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/controls.h"
#include "platform/ip_box.h"
#include "platform/typing_limit.h"
#include "platform/values.h"
#include "shell/lang.h"

namespace talvo {
namespace {

using F = GprsForm;

// The check runs by time, not by keystroke, so a box can lag about a second behind an edit.
constexpr int kFieldCheckMs = 1000;

}  // namespace

GprsPage::GprsPage(AppContext& ctx, QWidget* parent)
    : ConfigPageBase(ctx, PageId::GPRS, IndexKind::SingleRecord, parent),
      caption_(this, "Configuracion parametros GPRS") {
  setFixedSize(kPageArea);

  auto* body = new QWidget(this);
  // The 56 is the 48 above the body plus 8 left free below it; change them together.
  body->setGeometry(8, 48, kPageArea.width() - 16, kPageArea.height() - 56);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);

  // The access point: the two ticks above, the three texts on the left and
  // the three numbers on the right.
  QGroupBox* apn = addFrame("FrameAPN", "Parametros de la APN");
  auto* apnGrid = new QGridLayout(apn);
  checkHabilGprs_ = addCheck("CheckHabilGPRS", "Habilitar comunicacion GPRS");
  checkMantener_ = addCheck("CheckMantener", "Mantener la conexion permanentemente");
  auto* ticks = new QHBoxLayout;
  ticks->addWidget(checkHabilGprs_);
  ticks->addWidget(checkMantener_);
  ticks->addStretch();
  // The ticks span all five columns, so their long texts do not widen the label column.
  apnGrid->addLayout(ticks, 0, 0, 1, 5);
  apnGrid->addWidget(addLabel("LabelAPNServer", "APN Server:"), 1, 0);
  // A limit of 0 leaves the length free, and false keeps the box out of the integer check.
  apnGrid->addWidget(addBox("TextAPNServer", &F::ApnServer, 0, false), 1, 1);
  apnGrid->addWidget(addLabel("LabelAPNUserName", "APN User Name:"), 2, 0);
  apnGrid->addWidget(addBox("TextAPNUserName", &F::ApnUser, 0, false), 2, 1);
  apnGrid->addWidget(addLabel("LabelAPNPassword", "APN Password:"), 3, 0);
  apnGrid->addWidget(addBox("TextAPNPassword", &F::ApnPassword, 0, false), 3, 1);
  apnGrid->addWidget(addLabel("LabelAPNRetry", "Reintentos de conexion:"), 1, 2);
  apnGrid->addWidget(addBox("TextAPNRetry", &F::ApnRetries, 2, true), 1, 3);
  apnGrid->addWidget(addLabel("LabelAPNRetryTime", "Tiempo entre reintentos:"), 2, 2);
  apnGrid->addWidget(addBox("TextAPNRetryTime", &F::ApnRetryTime, 3, true), 2, 3);
  apnGrid->addWidget(addLabel("LabelSegundos", "Segundos"), 2, 4);
  apnGrid->addWidget(addLabel("LabelConTimeOut", "Timeout desconexion:"), 3, 2);
  apnGrid->addWidget(addBox("TextConTimeOut", &F::ApnTimeOut, 4, true), 3, 3);
  apnGrid->addWidget(addLabel("LabelSegundos1", "Segundos"), 3, 4);
  apnGrid->setColumnStretch(1, 1);
  column->addWidget(apn);

  // The server: address, port and time-out in one row.
  QGroupBox* server = addFrame("FrameGPRS", "Parametros GPRS");
  auto* serverRow = new QHBoxLayout(server);
  serverIp_ = new IpBox(server);
  serverIp_->setObjectName(QStringLiteral("IPInputBox"));
  serverRow->addWidget(addLabel("LabelIP", "Direccion IP del servidor:"));
  serverRow->addWidget(serverIp_);
  serverRow->addWidget(addLabel("LabelPort", "Puerto:"));
  serverRow->addWidget(addBox("TextPort", &F::ServerPort, 5, true));
  serverRow->addWidget(addLabel("LabelTimeout", "Timeout:"));
  serverRow->addWidget(addBox("TextTimeout", &F::ServerTimeOut, 4, true));
  serverRow->addWidget(addLabel("LabelSegundos2", "Segundos"));
  column->addWidget(server);

  // The FTP server: address and path, then user and password beside the
  // two numbers.
  QGroupBox* ftp = addFrame("FrameFTP", "Parametros FTP");
  auto* ftpGrid = new QGridLayout(ftp);
  ftpIp_ = new IpBox(ftp);
  ftpIp_->setObjectName(QStringLiteral("IPInputBox1"));
  ftpGrid->addWidget(addLabel("LabelIP_FTP", "Direccion IP del servidor:"), 0, 0);
  ftpGrid->addWidget(ftpIp_, 0, 1);
  ftpGrid->addWidget(addLabel("LabelRuta", "Ruta:"), 0, 2);
  ftpGrid->addWidget(addBox("TextRuta", &F::FtpPath, 0, false), 0, 3, 1, 2);
  ftpGrid->addWidget(addLabel("LabelFTPUser", "Usuario:"), 1, 0);
  ftpGrid->addWidget(addBox("TextFTPUser", &F::FtpUser, 0, false), 1, 1);
  ftpGrid->addWidget(addLabel("LabelFTPPass", "Contraseña:"), 2, 0);
  ftpGrid->addWidget(addBox("TextFTPPass", &F::FtpPassword, 0, false), 2, 1);
  ftpGrid->addWidget(addLabel("LabelFTPRetry", "Reintentos de conexion:"), 1, 2);
  ftpGrid->addWidget(addBox("TextFTPRetry", &F::FtpRetries, 2, true), 1, 3);
  ftpGrid->addWidget(addLabel("LabelFTPRetryTime", "Tiempo entre reintentos:"), 2, 2);
  ftpGrid->addWidget(addBox("TextFTPRetryTime", &F::FtpRetryTime, 4, true), 2, 3);
  ftpGrid->addWidget(addLabel("LabelSegundos3", "Segundos"), 2, 4);
  ftpGrid->setColumnStretch(1, 1);
  column->addWidget(ftp);
  column->addStretch();

  // The passwords go to the file and the unit as typed, but are never shown.
  for (const TextBox& b : boxes_)
    if (b.field == &F::ApnPassword || b.field == &F::FtpPassword)
      b.box->setEchoMode(QLineEdit::Password);

  // Only prepared here; build() connects and starts it.
  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  timer1_->setInterval(kFieldCheckMs);
}

// Registers the box with a pointer to its form member, which is how the loops below find its
// value. The page is only the first parent: the layout that takes the box moves it into its frame.
QLineEdit* GprsPage::addBox(const char* name, QString GprsForm::*field, int maxChars,
                            bool number) {
  auto* box = new QLineEdit(this);
  box->setObjectName(QLatin1String(name));
  if (maxChars > 0) {
    LimitTyping(box, maxChars);
    // Wide enough for two digits more than the limit: a limit of 3 gives the width of five zeros
    // plus 12 pixels.
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QString(maxChars + 2, u'0')) + 12);
  }
  boxes_.push_back({box, field, number});
  return box;
}

// Sets no text; LoadText does. Only the pointer to the source is kept, so it must outlive the
// page, as a string literal does.
QLabel* GprsPage::addLabel(const char* name, const char* source) {
  QLabel* label = PlainLabel(this, name);
  captions_.push_back({label, source});
  return label;
}

QGroupBox* GprsPage::addFrame(const char* name, const char* source) {
  auto* frame = new QGroupBox(this);
  frame->setObjectName(QLatin1String(name));
  captions_.push_back({frame, source});
  return frame;
}

QCheckBox* GprsPage::addCheck(const char* name, const char* source) {
  auto* check = new QCheckBox(this);
  check->setObjectName(QLatin1String(name));
  captions_.push_back({check, source});
  return check;
}

void GprsPage::build() {
  connect(timer1_, &QTimer::timeout, this, &GprsPage::CheckFields);
  timer1_->start();
}

// Translates from the kept source each time, not from what the control shows, so the language can
// change repeatedly.
void GprsPage::LoadText() {
  caption_.retranslate();
  for (const Caption& c : captions_) {
    // Sources can hold letters outside ASCII, as in "Contraseña:", hence the UTF-8 decoding before
    // the lookup.
    const QString text = T(QString::fromUtf8(c.source));
    // The caption setters have no common base, so the type picks one; a control of a fourth type
    // would need its own branch.
    if (auto* frame = qobject_cast<QGroupBox*>(c.control)) frame->setTitle(text);
    else if (auto* label = qobject_cast<QLabel*>(c.control)) label->setText(text);
    else if (auto* check = qobject_cast<QCheckBox*>(c.control)) check->setText(text);
  }
}

void GprsPage::LoadData() {
  const GprsForm form = model().Gprs.ToForm();
  // Each box reads the member it was registered with: TextPort shows form.ServerPort.
  for (const TextBox& b : boxes_) b.box->setText(form.*b.field);
  serverIp_->setText(form.ServerIp);
  ftpIp_->setText(form.FtpIp);
  checkMantener_->setChecked(form.AlwaysConnected);
  checkHabilGprs_->setChecked(form.Enabled);
}

void GprsPage::StoreData() {
  // Starts from a new form, not from the record, so a field that no control fills reaches FromForm
  // with the form's default. Whatever LoadData shows must therefore be collected here too.
  GprsForm form;
  for (const TextBox& b : boxes_) form.*b.field = b.box->text();
  form.ServerIp = serverIp_->text();
  form.FtpIp = ftpIp_->text();
  form.AlwaysConnected = checkMantener_->isChecked();
  form.Enabled = checkHabilGprs_->isChecked();
  model().Gprs.FromForm(form);
}

// SaveSection works on the record, so the controls must be stored into it first.
void GprsPage::SaveConf() {
  StoreData();
  model().Gprs.SaveSection();
}

void GprsPage::RestoreConf() {
  // The section's restore starts from the record's defaults itself.
  model().Gprs.RestoreSection();
  // The restore changes only the record; this refills the controls and replaces anything typed but
  // not saved.
  LoadData();
}

void GprsPage::CheckFields() {
  for (const TextBox& b : boxes_)
    if (b.number) CheckNumberBox(b.box, QStringLiteral("int"));
}

}  // namespace talvo
