/*
 * Edits the three fields of the cathodic record through two fixed lists and a text box. Once
 * loadStep has filled the lists, LoadData brings the record to the controls and StoreData brings
 * the controls back; SaveConf and RestoreConf put the configuration file at the far end of those
 * two paths. shownRatio_ links them, letting StoreData tell an edited coefficient from an
 * untouched one.
 */
#include "service/anodix_page.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/controls.h"
#include "platform/values.h"
#include "shell/config_file.h"
#include "shell/lang.h"

namespace talvo {

AnodixPage::AnodixPage(AppContext& ctx, QWidget* parent)
    : ConfigPageBase(ctx, PageId::Anodix, IndexKind::Reload, parent) {
  setObjectName(QStringLiteral("Anodix"));
  setFixedSize(kPageArea);

  Titulo = MakePageTitle(this);

  FrameOff = Named(new QGroupBox(this), "FrameOff");
  LabelOff = PlainLabel(FrameOff, "LabelOff");
  ComboT_OFF = Named(new QComboBox(FrameOff), "ComboT_OFF");
  LabelSec = PlainLabel(FrameOff, "LabelSec");
  LabelSec->setText(QStringLiteral("Sec"));
  LabelFreq = PlainLabel(FrameOff, "LabelFreq");
  ComboSamples = Named(new QComboBox(FrameOff), "ComboSamples");
  LabelHz = PlainLabel(FrameOff, "LabelHz");
  LabelHz->setText(QStringLiteral("Hz"));
  auto* off = new QHBoxLayout(FrameOff);
  off->addWidget(LabelOff);
  off->addWidget(ComboT_OFF);
  off->addWidget(LabelSec);
  off->addSpacing(24);
  off->addWidget(LabelFreq);
  off->addWidget(ComboSamples);
  off->addWidget(LabelHz);
  off->addStretch();

  FrameRatio = Named(new QGroupBox(this), "FrameRatio");
  LabelRatio = PlainLabel(FrameRatio, "LabelRatio");
  TextRatio = Named(new QLineEdit(FrameRatio), "TextRatio");
  auto* ratio = new QHBoxLayout(FrameRatio);
  ratio->addWidget(LabelRatio);
  ratio->addWidget(TextRatio);
  ratio->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Titulo, 0, Qt::AlignHCenter);
  layout->addWidget(FrameOff);
  layout->addWidget(FrameRatio);
  layout->addStretch();

  // Only prepared here; build connects and starts it.
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(kCheckMs);
}

void AnodixPage::build() {
  connect(Timer1, &QTimer::timeout, this, &AnodixPage::tick);
  Timer1->start();
}

// The lists are emptied first, so a repeated load does not double their entries, and filled before
// LoadData, which selects by position.
void AnodixPage::loadStep() {
  ComboT_OFF->clear();
  for (int16_t v : CathodicSettings::kOffTimes) ComboT_OFF->addItem(QString::number(v));
  ComboT_OFF->setCurrentIndex(0);
  ComboSamples->clear();
  for (int16_t v : CathodicSettings::kSampleRates) ComboSamples->addItem(QString::number(v));
  ComboSamples->setCurrentIndex(0);
  LoadText();
  LoadData();
}

void AnodixPage::LoadText() {
  Titulo->setText(T(QStringLiteral("Proteccion catodica")));
  FrameOff->setTitle(T(QStringLiteral("Configuracion medidas OFF")));
  LabelFreq->setText(T(QStringLiteral("Frecuencia de muestreo:")));
  FrameRatio->setTitle(T(QStringLiteral("Conversion voltaje shunt / amperios")));
  LabelRatio->setText(T(QStringLiteral("Coeficiente:")));
  LabelOff->setText(QStringLiteral("T_OFF:"));  // the same in every language
}

void AnodixPage::Clear() {
  ComboT_OFF->setCurrentIndex(0);
  ComboSamples->setCurrentIndex(0);
}

void AnodixPage::LoadData() {
  // Comes before the lookups, so that both lists get an entry they really offer.
  record().Normalise();
  ComboT_OFF->setCurrentIndex(record().OffTimeEntry());
  ComboSamples->setCurrentIndex(record().SampleRateEntry());
  shownRatio_ = DotDecimal(record().ShuntRatio);
  TextRatio->setText(shownRatio_);
}

void AnodixPage::StoreData() {
  if (auto v = toInt16(Val(ComboT_OFF->currentText()))) record().OffTime = *v;
  if (auto v = toInt16(Val(ComboSamples->currentText()))) record().SampleRate = *v;
  // The box shows seven significant digits, so reading back untouched text could change the value:
  // 12345678 is shown as 12345680. Text that differs is read by Val, which gives 0 for an empty
  // box.
  if (TextRatio->text() != shownRatio_)
    if (auto v = toSingle(Val(TextRatio->text()))) record().ShuntRatio = *v;
}

// Only colours the box; StoreData does not consult the result.
void AnodixPage::tick() { CheckNumberBox(TextRatio, QStringLiteral("float")); }

void AnodixPage::SaveConf() {
  // The controls go into the record first, because SaveSection is called on the record and not on
  // the page.
  StoreData();
  IniBatch batch(ConfigFilePath());
  record().SaveSection();
}

void AnodixPage::RestoreConf() {
  IniBatch batch(ConfigFilePath());
  Clear();
  record().RestoreSection();
  // Brings the restored record through Normalise to the controls and renews shownRatio_, so that
  // the next StoreData compares with the restored coefficient.
  LoadData();
}

}  // namespace talvo
