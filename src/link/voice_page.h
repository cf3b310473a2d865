#pragma once
// The voice-call authorisation page: the numbers allowed to trigger the unit
// by a call it does not answer, the macro the unit then runs and whether it
// acknowledges the call; one record (ConfigModel::VoiceAuth). The page's
// rules and state apart from the widgets are VoiceAuthEditor's.
//
// "Escribir" raises the upload request AppState::SendAutVoz; the scheduler
// serves it with the upload, which drives StateLabel and PBar.
#include <cstdint>

#include "model/voice_auth.h"
#include "shell/page.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

namespace talvo {

// The link buttons and the warning, by the link and the unit's features.
struct VoiceLinkGate {
  bool linkButtons = false;  // "Leer" and "Escribir" enabled
  bool warning = false;      // the unit lacks the function
};
VoiceLinkGate VoiceLinkGateFor(bool commsOpen, bool voiceMacroFeature);

// Whether the unit's information reports the function (none does before
// the first information read).
inline bool VoiceMacroSupported(const DeviceInfo& info) {
  return info.Features.has(FeatureVoiceCallMacro);
}

class VoicePage : public ConfigPageBase {
  Q_OBJECT

 public:
  explicit VoicePage(AppContext& ctx, QWidget* parent = nullptr);

  void LoadText() override;
  // Empties the list and the number box and selects "No"; the record keeps
  // its numbers, and the next store leaves them alone until LoadData shows
  // the record again (a configuration read clears the page and never loads
  // it).
  void Clear() override;
  // The number box.
  std::function<void()> keepTyping() override;
  void LoadData() override;
  void SaveConf() override;
  void RestoreConf() override;

  // The gate of the link buttons, the page's timer every second.
  void UpdateLinkGate();

  // Driven by the upload: its state and its progress.
  QLabel* StateLabel = nullptr;
  QProgressBar* PBar = nullptr;

 protected:
  void build() override;
  void loadStep() override;
  void StoreData() override;

 private:
  void addClicked();
  void delClicked();
  void searchClicked();
  void writeClicked();
  void notice(const VoiceListNotice& n);
  // The editor's state into the widgets, and the widgets into it.
  void showState();
  void showList();
  void takeControls();

  VoiceAuthEditor editor_;
  PageCaption caption_;
  QCheckBox* ackCheck_;
  QLabel* macroLabel_;
  QComboBox* pnMacro_;
  QLabel* phoneLabel_;
  QLineEdit* phoneText_;
  QPushButton* add_;
  QPushButton* del_;
  QPushButton* searchBut_;
  QPushButton* readBut_;
  QPushButton* writeBut_;
  QListWidget* phoneList_;
  QLabel* warning_;
  QLabel* warningText_;
  QTimer* timer1_;
  QString readyText_;  // what StateLabel shows until the first upload
};

}  // namespace talvo
