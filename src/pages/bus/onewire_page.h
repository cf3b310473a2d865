#pragma once
// The 1-Wire probe page E_OneWire: name, unit, kind (temperature, humidity,
// not in use) and addressing of each of the four probes, the probe's ROM id
// with "Leer ID", which asks the unit for the id of the one probe connected
// to it, and the probe's four alarm configurations in the shared alarm
// frame. Sections "1WIRE 0" to "1WIRE 3", whatever OneWireCount is.
#include <QString>

#include "model/bus_records.h"
#include "pages/bus/probe_id_link.h"
#include "pages/digital/channel_page.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace talvo {

class IpBox;

class OneWirePage : public ChannelPage {
  Q_OBJECT
 public:
  static constexpr int kNameLimit = 19;
  static constexpr int kUnitLimit = 9;
  static constexpr int16_t kNotEnabled = 0;
  static constexpr int16_t kTemperature = 4;
  static constexpr int16_t kHumidity = 5;
  // What the id boxes show in single-probe mode: no id.
  static constexpr const char* kNoId = "000.000.000.000";

  explicit OneWirePage(AppContext& ctx, QWidget* parent = nullptr);

  // How the page describes its alarm frame: four configurations, the four
  // thresholds with translated labels, all checked as "float".
  static AlarmFrameSpec frameSpec();

  // The click of "Leer ID": the reminder that only one probe may be
  // connected; once it is closed, the id read, queued behind the link's
  // guard. A reply fills both id boxes of the probe still on show; a closed
  // link, silence or a malformed reply changes nothing, without a message.
  // The model takes the boxes at the next store.
  void LeerId();
  // A read asked for and not yet answered.
  bool readPending() const { return pending_ > 0; }
  QGroupBox* FrameInterface{};
  QRadioButton* Int_NoHabil{};
  QRadioButton* Int_1WTemp{};
  QRadioButton* Int_1WHum{};
  QGroupBox* FrameNombre{};
  QLineEdit* Nombre{};
  QGroupBox* FrameUnidad{};
  QLineEdit* Unidad{};
  QGroupBox* FrameID{};
  QRadioButton* OptionNoId{};
  QRadioButton* OptionId{};
  IpBox* ID0{};
  IpBox* ID1{};
  QPushButton* BotonLeerId{};

 protected:
  int recordCount() const override { return kOneWireProbeEntries; }
  int filedRecords() const override { return kOneWireProbes; }
  QString sectionName(int record) const override { return OneWireSectionName(record); }
  std::span<AlarmConfig> alarmsOf(int record) override { return probes()[record].Alarms; }
  void loadOwnText() override;
  void clearOwn(int record) override { ResetOwnFields(probes()[record]); }
  void loadOwn() override;
  void storeOwn() override;
  void writeOwnKeys(KeyWriter& out, int record) override { probes()[record].WriteOwnKeys(out); }
  void readOwnKeys(KeyReader& in, int record) override { probes()[record].ReadOwnKeys(in); }

 private:
  OneWireProbeArray& probes() const { return model().OneWireProbes; }
  ProbeIdLink& link() const;
  // The rules of the two addressing options: id mode makes the boxes
  // editable and enables "Leer ID"; single-probe mode makes them read-only,
  // disables it and puts "000.000.000.000" in both.
  void applyIdMode(bool useId);
  void showId(const ProbeId& id);

  int pending_ = 0;
};

}  // namespace talvo
