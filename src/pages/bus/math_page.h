#pragma once
// The computed channel page E_Math: name, unit, enable state and equation of
// each of the four computed channels, and alarm configuration 0 of each in
// the shared alarm frame. Sections "MATH 0" to "MATH 3". The equation is the
// unit's business: it is kept and filed exactly as typed.
#include "model/bus_records.h"
#include "pages/digital/channel_page.h"

class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace talvo {

class MathPage : public ChannelPage {
  Q_OBJECT
 public:
  static constexpr int kNameLimit = 19;
  static constexpr int kUnitLimit = 9;
  static constexpr int kEquationLimit = 31;
  static constexpr int16_t kNotEnabled = 0;
  static constexpr int16_t kEnabled = 6;

  explicit MathPage(AppContext& ctx, QWidget* parent = nullptr);

  // How the page describes its alarm frame: the four thresholds, labels
  // translated, all checked as "float".
  static AlarmFrameSpec frameSpec();
  QGroupBox* FrameInterface{};
  QRadioButton* Int_NoHabil{};
  QRadioButton* Int_Habil{};
  QGroupBox* FrameNombre{};
  QLineEdit* Nombre{};
  QGroupBox* FrameUnidad{};
  QLineEdit* Unidad{};
  QGroupBox* FrameConversion{};
  QLineEdit* Ecuacion{};

 protected:
  int recordCount() const override { return kMathChannelEntries; }
  int filedRecords() const override { return kMathChannels; }
  QString sectionName(int record) const override { return MathSectionName(record); }
  std::span<AlarmConfig> alarmsOf(int record) override { return channels()[record].Alarms; }
  void loadOwnText() override;
  void clearOwn(int record) override { ResetOwnFields(channels()[record]); }
  void loadOwn() override;
  void storeOwn() override;
  void writeOwnKeys(KeyWriter& out, int record) override { channels()[record].WriteOwnKeys(out); }
  void readOwnKeys(KeyReader& in, int record) override { channels()[record].ReadOwnKeys(in); }

 private:
  MathChannelArray& channels() const { return model().MathChannels; }
};

}  // namespace talvo
