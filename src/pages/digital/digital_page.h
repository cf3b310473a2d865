#pragma once
// The digital input page E_Digital: name, contact type (normally open or
// closed) and four alarm configurations of each of the nine inputs; input 8
// watches the mains supply and is shown like the others. Sections
// "DIGITAL 0" to "DIGITAL 8".
#include <array>

#include "model/digital_records.h"
#include "pages/digital/channel_page.h"

class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace talvo {

class DigitalPage : public ChannelPage {
  Q_OBJECT
 public:
  static constexpr int kInputs = 9;  // shown, cleared and filed: 0..8
  static constexpr int kNameLimit = 19;

  explicit DigitalPage(AppContext& ctx, QWidget* parent = nullptr);

  // How the page describes its alarm frame.
  static AlarmFrameSpec frameSpec();

  QGroupBox* FrameInterface{};
  QRadioButton* Int_NA{};
  QRadioButton* Int_NC{};
  QGroupBox* FrameNombre{};
  QLineEdit* Nombre{};

 protected:
  int recordCount() const override { return int(inputs().size()); }
  int filedRecords() const override { return kInputs; }
  QString sectionName(int record) const override;
  std::span<AlarmConfig> alarmsOf(int record) override { return inputs()[record].Alarms; }
  void loadOwnText() override;
  void clearOwn(int record) override;
  void loadOwn() override;
  void storeOwn() override;
  void writeOwnKeys(KeyWriter& out, int record) override;
  void readOwnKeys(KeyReader& in, int record) override;

 private:
  std::array<DigitalInput, kDigitalInputEntries>& inputs() const {
    return model().DigitalInputs;
  }
};

}  // namespace talvo
