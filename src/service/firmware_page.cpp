/*
 * Takes two file paths from the user and carries the update from the click to the final warning.
 * StarBut_Click only raises SendFirmFlag and locks the navigation; the work starts when
 * SendFirmware is called, or is called off through FirmwareRequestDropped. SendFirmware reads both
 * files through ReadFirmwareFile and only then hands them to download, which runs a
 * FirmwareDownload and shows its status and progress. downloading_ is set for that whole stretch
 * and keeps the buttons from acting while events are being pumped.
 */
#include "service/firmware_page.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>

#include "link/comms.h"
#include "link/general_page.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/plain_file.h"
#include "service/firmware_download.h"
#include "service/intel_hex.h"
#include "shell/lang.h"

namespace talvo {
namespace {

constexpr int kTextMs = 500;
// Far beyond any image the unit's flash can hold.
constexpr qint64 kLargestFile = 32 * 1024 * 1024;

// Reads the literal as UTF-8 before the lookup, which texts such as "¡Error!" need.
QString tr8(const char* utf8) { return T(QString::fromUtf8(utf8)); }

}  // namespace

QString ReadFirmwareFile(const QString& path, QByteArray& bytes) {
  bytes.clear();
  const auto named = [&path](const char* what) {
    return tr8(what) + QStringLiteral("\n") + path;
  };
  // Only a plain file within the cap: a folder, a device or a pipe is
  // refused before it is opened (reading one could block or never end).
  switch (readPlainFile(path, kLargestFile, bytes)) {
    case PlainRead::Ok: break;
    case PlainRead::TooLarge: return named("El archivo es demasiado grande:");
    case PlainRead::Missing:
    case PlainRead::NotPlain:
    case PlainRead::Unreadable: return named("No se puede leer el archivo:");
  }
  // Tested before the hex check, so that an empty file gets its own message and not a format
  // fault.
  if (bytes.isEmpty()) return named("El archivo esta vacio:");
  const HexCheck check = CheckIntelHex(bytes);
  if (check.ok()) {
    // What follows the end record's line (end-of-file marks, padding) stays.
    bytes.truncate(check.sendLength);
    return {};
  }
  // On a fault the caller gets no bytes, only the text.
  bytes.clear();
  QString what = tr8(HexFaultText(check.fault));
  // The line number is put in front only when the check gives one above 0, as in "Linea 12: " and
  // then the fault.
  if (check.line > 0) what = tr8("Linea") + u' ' + QString::number(check.line) + QStringLiteral(": ") + what;
  return named("El archivo no es un archivo Intel hex valido:") + u'\n' + what;
}

FirmwarePage::FirmwarePage(AppContext& ctx, QWidget* parent)
    : ShellPage(ctx, PageId::Firm, "Actualizacion de firmware", parent) {
  setFixedSize(kPageArea);
  LabelFirm = PlainLabel(this, "LabelFirm", {24, 72, 600, 20});
  FirmPath = Placed(new QLineEdit(this), "FirmPath", {24, 96, 492, 24});
  FirmBut = Placed(new QPushButton(this), "FirmBut", {528, 95, 104, 26});
  LabelLoader = PlainLabel(this, "LabelLoader", {24, 140, 600, 20});
  LoaderPath = Placed(new QLineEdit(this), "LoaderPath", {24, 164, 492, 24});
  LoaderBut = Placed(new QPushButton(this), "LoaderBut", {528, 163, 104, 26});
  StarBut = Placed(new QPushButton(this), "StarBut", {24, 216, 140, 28});
  PBar = Placed(new QProgressBar(this), "PBar", {24, 264, 608, 22});
  // A range of 0 to 1 keeps the bar empty and still; with 0 to 0 Qt would show it as busy.
  PBar->setRange(0, 1);
  PBar->setValue(0);
  PBar->setTextVisible(false);
  LabelInfo = PlainLabel(this, "LabelInfo", {24, 294, 608, 48});
  LabelInfo->setWordWrap(true);
  LabelInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(kTextMs);
}

void FirmwarePage::build() {
  connect(FirmBut, &QPushButton::clicked, this, [this] { browse(FirmPath); });
  connect(LoaderBut, &QPushButton::clicked, this, [this] { browse(LoaderPath); });
  connect(StarBut, &QPushButton::clicked, this, &FirmwarePage::StarBut_Click);
  connect(Timer1, &QTimer::timeout, this, &FirmwarePage::LoadText);
  Timer1->start();
}

void FirmwarePage::loadStep() {
  // Set here and not in LoadText, which runs every 500 ms and would overwrite the status of a
  // running download.
  LabelInfo->setText(tr8("Preparado"));
  LoadText();
}

void FirmwarePage::LoadText() {
  ShellPage::LoadText();
  LabelFirm->setText(tr8("Ruta del archivo de firmware:"));
  LabelLoader->setText(tr8("Ruta del archivo Lodrix:"));
  FirmBut->setText(tr8("Buscar"));
  LoaderBut->setText(tr8("Buscar"));
  StarBut->setText(tr8("Iniciar"));
}

void FirmwarePage::browse(QLineEdit* box) {
  if (downloading_) return;
  // The dialog starts in the folder of the path already in the box; a cancelled dialog returns an
  // empty text and leaves the box as it was.
  const QString chosen = dialogs().openFile(
      QString(), tr8("Intel hex file (*.hex)|*.hex|Todos los ficheros (*.*)|*.*"),
      QFileInfo(box->text()).path());
  // The whole path, so that the file opens whatever the current folder.
  if (!chosen.isEmpty()) box->setText(chosen);
}

void FirmwarePage::StarBut_Click() {
  if (downloading_) return;
  if (!state().CommsOpen) {
    messageOk(tr8("Debe iniciar la comunicacion primero"), profile().ModelName);
    return;
  }
  if (FirmPath->text().isEmpty() || LoaderPath->text().isEmpty() ||
      !LoaderPath->text().contains(QStringLiteral("Lodrix"), Qt::CaseSensitive)) {
    messageOk(tr8("Debe seleccionar la ruta de los dos archivos"), profile().ModelName);
    return;
  }
  // No other page from the click on; the scheduler enables the tree again
  // when the download ends, or when it drops the request.
  state().SendFirmFlag = true;
  dialogs().setBusy(true);
  ctx().setNavigationEnabled(false);
}

void FirmwarePage::showStatus(const char* text) { LabelInfo->setText(tr8(text)); }

void FirmwarePage::fail(const QString& message) {
  showStatus("¡Error!");
  messageOk(message, profile().ModelName);
}

// Undoes what StarBut_Click set up, the busy pointer and the disabled navigation, since no
// download will follow.
void FirmwarePage::FirmwareRequestDropped() {
  showStatus("Comunicacion cerrada: la actualizacion no se ha iniciado");
  dialogs().setBusy(false);
  ctx().setNavigationEnabled(true);
}

void FirmwarePage::SendFirmware() {
  if (downloading_ || !ctx().comms) return;
  // Goes back to false on each way out, including the early return for a bad file. Without it a
  // click handled during the download could raise a second request.
  const QScopedValueRollback running(downloading_, true);
  // Both files, whole and well-formed, before the unit erases anything.
  QByteArray image;
  QByteArray loader;
  // Firmware first, then loader; the first fault is reported and ends the attempt, so the second
  // file is not read after a bad first one.
  for (const auto& [path, bytes] : {std::pair{FirmPath->text(), &image},
                                    std::pair{LoaderPath->text(), &loader}}) {
    const QString fault = ReadFirmwareFile(path, *bytes);
    if (!fault.isEmpty()) {
      fail(fault);
      return;
    }
  }
  download(image, loader);
}

void FirmwarePage::download(const QByteArray& image, const QByteArray& loader) {
  FirmwareDownload run(*ctx().comms);
  run.onStatus = [this](const char* text) { showStatus(text); };
  run.onProgress = [this](qint64 sent, qint64 total) {
    // The range is set when the total changes, in practice at the first call with 0 bytes sent.
    // The casts to int fit, as ReadFirmwareFile takes at most 32 MB, or 33554432 bytes.
    if (PBar->maximum() != total) PBar->setRange(0, int(total));
    PBar->setValue(int(sent));
  };
  // Every outcome but Sent ends in the same message, and the link is then left as it is.
  if (run.run(image, loader) != FirmwareDownload::Outcome::Sent) {
    fail(tr8("¡Error!"));
    return;
  }
  // Reached only when both files went out whole. The unit is still writing its flash at this
  // point, hence the text about the led and the closing warning about the power.
  showStatus("Escribiendo imagen en flash, espere a que el led parpadee de nuevo...");
  // The next tick closes the link.
  if (ctx().pages)
    if (auto* general = dynamic_cast<GeneralPage*>(ctx().pages->widget(PageId::General)))
      general->IniCom_Click();
  messageOk(tr8("NO CORTE LA ALIMENTACION MIENTRAS DURE LA ACTUALIZACION"), profile().ModelName);
}

}  // namespace talvo
