#pragma once
// The firmware update page; navigation only shows it. The user names the
// firmware image and the RAM loader (its name holds "Lodrix"), both Intel
// hex files. "Iniciar" only checks that the link is open and both boxes are
// filled, then raises the scheduler's request (AppState::SendFirmFlag) with
// the busy pointer; the scheduler's next tick runs SendFirmware with the
// navigation tree disabled. The download reads and checks both files before
// the unit is told anything, so a bad file never leaves the unit erased.
// A request still pending when the link closes is dropped.
#include <QByteArray>
#include <QString>

#include "link/scheduler_services.h"
#include "shell/page.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace talvo {

// Reads a file named by a path box for the download: a text naming the file
// and what is wrong (translated) when it cannot be opened, is empty or is
// not well-formed Intel hex; "" with `bytes` filled when it is good: the
// file up to and including its end record's line end, which is what is
// sent. Only a plain file of at most 32 MB is read. The file is never
// created.
QString ReadFirmwareFile(const QString& path, QByteArray& bytes);

class FirmwarePage : public ShellPage, public FirmwareSender {
  Q_OBJECT

 public:
  explicit FirmwarePage(AppContext& ctx, QWidget* parent = nullptr);

  // The page's texts; also every 500 ms by Timer1, on show or not.
  void LoadText();

  // ---- FirmwareSender
  void SendFirmware() override;
  void FirmwareRequestDropped() override;

  // A download is running (the page's buttons do nothing meanwhile).
  bool downloading() const { return downloading_; }

  QLabel* LabelFirm;
  QLineEdit* FirmPath;
  QPushButton* FirmBut;
  QLabel* LabelLoader;
  QLineEdit* LoaderPath;
  QPushButton* LoaderBut;
  QPushButton* StarBut;
  QProgressBar* PBar;
  QLabel* LabelInfo;
  QTimer* Timer1;

 protected:
  void build() override;
  void loadStep() override;

 private:
  void browse(QLineEdit* box);
  void StarBut_Click();
  // Status text through the translation table.
  void showStatus(const char* text);
  void fail(const QString& message);
  // The download proper, once both files are read.
  void download(const QByteArray& image, const QByteArray& loader);

  bool downloading_ = false;
};

}  // namespace talvo
