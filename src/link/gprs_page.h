#pragma once
// The GPRS settings page: the unit's access point, the server it connects
// to and its FTP server, one record (ConfigModel::Gprs).
#include <QString>
#include <vector>

#include "model/gprs_settings.h"
#include "shell/page.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTimer;

namespace talvo {

class IpBox;

class GprsPage : public ConfigPageBase {
  Q_OBJECT

 public:
  explicit GprsPage(AppContext& ctx, QWidget* parent = nullptr);

  // Clear touches only the record, so the registry runs it without creating
  // the page.
  static void ClearRecords(AppContext& ctx) { ctx.model.Gprs.Clear(); }

  void LoadText() override;
  // The record's defaults; the controls keep what they show.
  void Clear() override { ClearRecords(ctx()); }
  void LoadData() override;
  void SaveConf() override;
  void RestoreConf() override;

  // The field check of the page's timer: each number box red while its text
  // is not integer text.
  void CheckFields();

 protected:
  void build() override;
  void StoreData() override;

 private:
  struct TextBox {
    QLineEdit* box;
    QString GprsForm::*field;
    bool number;
  };
  struct Caption {
    QWidget* control;
    const char* source;
  };

  QLineEdit* addBox(const char* name, QString GprsForm::*field, int maxChars, bool number);
  QLabel* addLabel(const char* name, const char* source);
  QGroupBox* addFrame(const char* name, const char* source);
  QCheckBox* addCheck(const char* name, const char* source);

  PageCaption caption_;
  std::vector<TextBox> boxes_;
  std::vector<Caption> captions_;
  QCheckBox* checkHabilGprs_ = nullptr;
  QCheckBox* checkMantener_ = nullptr;
  IpBox* serverIp_ = nullptr;
  IpBox* ftpIp_ = nullptr;
  QTimer* timer1_ = nullptr;
};

}  // namespace talvo
