#pragma once
// The general settings page: the unit's general settings with the authorised
// telephone list, the connection controls, the device information the unit
// reports, and the toolbar with open, save and language. It stores its
// controls into the model every half second (not when it is left) and hosts
// the one-second communication scheduler.
//
// Buttons that need the link only raise a request and set the busy pointer;
// the scheduler's tick serves each request, clears it and puts the pointer
// back. A request stays set until it is served, also while the link is
// closed, but for the firmware download's (see 6 below).
//
// The scheduler's tick (TimerComms, every second), in this order:
//  0. a modem link whose carrier was lost is closed (a close, never the
//     start/stop toggle);
//  1. on the start/stop request: the link closed when open, else opened
//     (port from the port list, the number to call when "Modem" is ticked),
//     and after an open the unit's information, counters, channel names and
//     clock read, with the question to set the unit's clock when it is more
//     than ten minutes off;
//  then only while the link is open and no production test runs:
//  2. the pending configuration write, 3. the pending configuration read,
//  4. unless the terminal page is on show, the device information and, while
//     a real-time page is on show, its output requests, live values and
//     clock, 5. the voice-call list upload (AppState::SendAutVoz), 6. the
//     firmware download (AppState::SendFirmFlag), which a closed link drops
//     instead of holding.
// Ticks never overlap: a tick that comes while one is running returns at
// once. A tick also returns at once, leaving every request set, while
// another exchange holds the link.
#include <QComboBox>
#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>

#include "link/device_info.h"
#include "model/general_settings.h"
#include "shell/general_role.h"
#include "shell/page.h"

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolBar;

namespace talvo {

class ConfigTransfer;

// The unit's clock is more than ten minutes (whole seconds) from `now`, so
// that the scheduler offers to set it. A clock never read holds the zero
// date-time, far from any now; an invalid one counts as off too.
bool ClockIsOff(const QDateTime& unit, const QDateTime& now);

class GeneralPage : public ConfigPageBase, public DeviceInfoView, public GeneralPageRole {
  Q_OBJECT

 public:
  explicit GeneralPage(AppContext& ctx, QWidget* parent = nullptr);
  ~GeneralPage() override;

  // ---- Requests to the scheduler
  // The voice-call upload and the firmware download are requested through
  // AppState::SendAutVoz and AppState::SendFirmFlag.
  // Open the link if it is closed, close it if it is open (the button
  // IniCom; also the firmware download's end and the production tests).
  void IniCom_Click();
  // The requests of IniCom, Leer and Escribir, cleared by the tick.
  bool StartStopRequest() const { return startStopRequest_; }
  bool ReadConfRequest() const { return readConfRequest_; }
  bool WriteConfRequest() const { return writeConfRequest_; }

  // ---- ConfigPage (a single record: ChangeIndex stores and shows it again)
  void LoadText() override;
  void Clear() override;
  void LoadData() override;
  void SaveConf() override;
  void RestoreConf() override;
  // The page stores its controls on its own timer, not when it is left.
  void deactivated() override {}

  // Selects the SMS-centre option whose preset is the number in SMSCBox,
  // "Otro" for any other, and runs that option's click.
  void CSMCheck();
  // What an open runs once the file has been read: the SMS-centre option of
  // the opened number, the first authorised number selected, the focus.
  void AfterOpen() override;

  // The selected item of the port list ("COM 3"), "" without one.
  QString SelectedPortItem() const override;

  // ---- Device information, shown line by line as the unit reports it
  // (plain text; the signal bar shows 0 to 32, beyond that its end).
  void showInfo(const DeviceInfo& info, InfoField field) override;

  // ---- Handlers, public so that the timers' ticks and the toolbar can be
  // driven without waiting or clicking.
  // The half-second timer: stores the controls unless a configuration read
  // is filling the model, then sets the captions in any case.
  void Timer1_Timer();
  // A toolbar button by its key: "Abrir", "Guardar", "Idioma"; others nothing.
  void ToolbarButtonClick(const QString& key);
  // The scheduler's tick.
  void TimerComms_Timer();

  // ---- Controls, named as the page names them
  QToolBar* Toolbar;
  QGroupBox* FrameNombre;
  QLineEdit* NameBox;
  QGroupBox* FrameCSM;
  QLineEdit* SMSCBox;
  QRadioButton* CSMMovi;
  QRadioButton* CSMVoda;
  QRadioButton* CSMAmen;
  QRadioButton* CSMOtro;
  QGroupBox* FrameRest;
  QLineEdit* RestoreText;
  QGroupBox* FrameReenv;
  QLineEdit* RENVT;
  QLabel* Label3;  // "Min."
  QGroupBox* FrameTRenv;
  QLineEdit* RENVN;
  QGroupBox* FrameOwn;
  QLineEdit* PTLF;
  // The connection: port list, rescan, modem and the number to call.
  QGroupBox* FramePort;
  QComboBox* Puerto;
  QPushButton* SearchBut;
  QCheckBox* ModemCheck;
  QLineEdit* CallNum;
  // The authorised telephones.
  QGroupBox* FrameTelefonos;
  QLineEdit* NewTlf;
  QComboBox* PrioBox;      // item data: the priority 0 to 8
  QComboBox* Privilegios;  // item data: the privilege 0 to 3
  QPushButton* Anadir;
  QPushButton* Borrar;
  QCheckBox* CheckMask;
  // D0 D1 D2 D3 A0 A1 (top row), D4 D5 D6 D7 A2 A3 (bottom row): the order
  // of the mask tokens.
  std::array<QCheckBox*, kMaskBoxes> MaskBoxes{};
  std::array<QLabel*, kMaskBoxes> MaskLabels{};
  QListWidget* ListaTlf;
  // The device information.
  QGroupBox* FrameInfo;
  QLabel* FirmText;
  QLabel* SerialText;
  QLabel* VBatText;
  QProgressBar* RSSIBar;
  QLabel* MaxHText;
  QLabel* UsedHText;
  // Link and transfer: the scheduler drives these, the transfer drives PBar.
  QPushButton* IniCom;
  QPushButton* Leer;
  QPushButton* Escribir;
  QLabel* ComStat;
  QProgressBar* PBar;
  QLabel* CharCount;  // characters received inside frames; never shown
  // The scheduler (1000 ms) and the store-and-translate timer (500 ms); both
  // run from the page's load to the exit, shown or hidden.
  QTimer* TimerComms;
  QTimer* Timer1;

 protected:
  void build() override;
  void loadStep() override;
  void StoreData() override;

 private:
  // The scheduler's steps (general_scheduler.cpp).
  void CloseOnCarrierLoss();
  void StartStop();
  void ReadUnitStateAfterOpen();
  void AskToSetTheClock();
  void ShowLinkState();
  void Transfer(bool& request, const char* busyText, const char* doneText,
                bool (ConfigTransfer::*operation)(QProgressBar*));
  void Poll();
  void UploadVoiceList();
  void DownloadFirmware();
  void DropFirmwareRequest();
  int SelectedPortNumber() const;

  void ScanPorts();
  void SearchBut_Click();
  void Anadir_Click();
  void Borrar_Click();
  void Leer_Click();
  void Escribir_Click();
  void CheckMask_Click();
  void ModemCheck_Click();
  void CsmOption_Click(SmsCentreOption option);
  QRadioButton* CsmOption(SmsCentreOption option) const;
  void ResetNewEntry();

  PageCaption caption_;
  QAction* toolAbrir_;
  QAction* toolGuardar_;
  QAction* toolIdioma_;
  struct CaptionedLabel {
    QLabel* label;
    const char* source;
  };
  std::array<CaptionedLabel, 10> labels_{};
  bool startStopRequest_ = false;
  bool readConfRequest_ = false;
  bool writeConfRequest_ = false;
  bool ticking_ = false;
};

}  // namespace talvo
