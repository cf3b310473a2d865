#pragma once
// The MODBUS channel page E_MODBUS: name, unit, slave and register, register
// width and the conversion (analog: factor and offset; digital: mask and
// inversion) of each of the 32 MODBUS channels, the bus baud rate they
// share, and alarm configuration 0 of each in the shared alarm frame; the
// bit-mask calculator for digital channels. The page files sections of its
// own ("MODBUS" with "BAUD", "MODBUS 0" to "MODBUS 31") that the whole-file
// save and open leave out.
#include <QPointer>

#include "model/bus_records.h"
#include "pages/bus/ayuda_hex.h"
#include "pages/digital/alarm_frame.h"
#include "pages/digital/channel_page.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace talvo {

class ModbusPage : public ChannelPage {
  Q_OBJECT
 public:
  static constexpr int kNameLimit = 19;
  static constexpr int kUnitLimit = 9;
  static constexpr int kSlaveLimit = 4;
  static constexpr int kRegisterLimit = 6;
  static constexpr int kNumberLimit = 10;  // factor, offset and mask

  explicit ModbusPage(AppContext& ctx, QWidget* parent = nullptr);
  ~ModbusPage() override;

  // How the page describes its alarm frame: the four thresholds, whose
  // labels (LabelMax, LabelMin, LabelHist, LabelPersist) the mode options
  // set; "Persisten" checked as "int", the rest as "float"; a store colours
  // the boxes.
  static AlarmFrameSpec frameSpec();

  // The page's own sections, with the baud rate first.
  void SaveConf() override;
  void RestoreConf() override;

  // The click of "Ayuda": the bit-mask calculator, without waiting for it;
  // while it is open a click brings the same calculator forward.
  void Help();
  AyudaHex* calculator() const { return calculator_; }

  QGroupBox* FrameVelocidad{};
  QLabel* LabelBaudios{};
  QComboBox* ComboVelocidad{};
  QGroupBox* FrameNombre{};
  QLineEdit* Nombre{};
  QGroupBox* FrameUnidad{};
  QLineEdit* Unidad{};
  QGroupBox* FrameInterface{};
  QLabel* Label8{};
  QLineEdit* SlaveAddres{};
  QLabel* Label9{};
  QLineEdit* RegAddres{};
  QRadioButton* Size16Opt{};
  QRadioButton* Size32Opt{};
  QGroupBox* FrameConversion{};
  QRadioButton* OptAnalog{};
  QLabel* LabelMult{};
  QLineEdit* Multiplicador{};
  QLabel* LabelPlus{};
  QLineEdit* Constante{};
  QRadioButton* OptDigital{};
  QLabel* LabelMask{};
  QLineEdit* Mascara{};
  QPushButton* HelpBut{};
  QCheckBox* CheckNegar{};

 protected:
  int recordCount() const override { return kModbusChannelEntries; }
  int filedRecords() const override { return kModbusChannels; }
  QString sectionName(int record) const override { return ModbusSectionName(record); }
  std::span<AlarmConfig> alarmsOf(int record) override { return channels()[record].Alarms; }
  void fillOwnLists() override;
  void loadOwnText() override;
  void clearOwn(int record) override { ResetOwnFields(channels()[record]); }
  void loadOwn() override;
  void loadOwnAfter() override;
  void storeOwn() override;
  void storeOwnAfter() override;
  void writeOwnKeys(KeyWriter& out, int record) override { channels()[record].WriteOwnKeys(out); }
  void readOwnKeys(KeyReader& in, int record) override { channels()[record].ReadOwnKeys(in); }
  void tickOwn() override;

 private:
  ModbusChannelArray& channels() const { return model().ModbusChannels; }
  // The rules of "Analogica" (analog true) and "Digital".
  void applyMode(bool analog);

  // The factor and offset boxes keep their held values while they hold the
  // text they were given.
  PlainAlarmValues shown_{ValueForm::DotDecimal};
  // The baud list's entry after the last LoadData, and whether the user
  // has picked an entry since (the one shown included).
  int baudShown_ = 0;
  bool baudPicked_ = false;
  QPointer<AyudaHex> calculator_;
};

}  // namespace talvo
