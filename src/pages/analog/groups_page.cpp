/*
 * Builds and runs the page that edits four analog channel groups at once, one frame each. LoadData
 * fills the controls from the records and StoreData takes them back; SaveConf and RestoreConf wrap
 * these with the file access. List values are matched by the number in the item's text, not by its
 * position. A timer checks the period boxes every second, independently of loading and storing.
 */
#include "pages/analog/groups_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/controls.h"
#include "platform/typing_limit.h"
#include "platform/values.h"
#include "shell/config_file.h"
#include "shell/lang.h"

namespace talvo {
namespace {

// These texts are also the data: itemOf and selectedNumber read the voltage out of them, so each
// has to remain a plain number and is not translated.
const char* const kVoltages[] = {"0", "12", "24"};

QString indexed(const char* name, int i) { return QString::fromLatin1(name) + QString::number(i); }

QLabel* label(QWidget* parent, const char* name, int i, const char* text) {
  QLabel* l = PlainLabel(parent, indexed(name, i));
  l->setText(QString::fromLatin1(text));
  return l;
}

// The item whose number is `value`, -1 when none is.
int itemOf(const QComboBox* list, int value) {
  for (int k = 0; k < list->count(); ++k)
    if (int(Val(list->itemText(k))) == value) return k;
  return -1;
}

// The number of the item selected, rounded into 16 bits; none when nothing
// is selected.
std::optional<int16_t> selectedNumber(const QComboBox* list) {
  if (list->currentIndex() < 0) return std::nullopt;
  // Gives none as well when the number does not fit 16 bits, and StoreData then keeps the old
  // field.
  return toInt16(Val(list->currentText()));
}

}  // namespace

GroupsPage::GroupsPage(AppContext& ctx, QWidget* parent)
    : ConfigPageBase(ctx, PageId::Grupos, IndexKind::Reload, parent),
      caption_(this, "Configuracion de grupos de canales analogicos") {
  setObjectName(QStringLiteral("Grupos"));
  setFixedSize(kPageArea);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(8, 48, 8, 8);  // under the title
  auto* grid = new QGridLayout;
  page->addLayout(grid);
  // Takes up the spare height, so the frames stay together at the top.
  page->addStretch();
  for (int i = 0; i < kGroups; ++i) {
    QGroupBox* frame = Named(new QGroupBox(QStringLiteral("Grupo %1").arg(i), this),
                             indexed("FrameGrupo", i));
    FrameGrupo[i] = frame;
    LabelSalida[i] = label(frame, "LabelSalida", i, "Alimentacion desde salida:");
    ComboSalida[i] = Named(new QComboBox(frame), indexed("ComboSalida", i));
    ComboSalida[i]->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                              QStringLiteral("3")});
    LabelTension[i] = label(frame, "LabelTension", i, "Tension de excitacion:");
    ComboTension[i] = Named(new QComboBox(frame), indexed("ComboTension", i));
    for (const char* v : kVoltages) ComboTension[i]->addItem(QString::fromLatin1(v));
    LabelVoltios[i] = label(frame, "LabelVoltios", i, "Voltios");
    LabelPeriod[i] = label(frame, "LabelPeriod", i, "Periodo de activacion:");
    Period[i] = Named(new QLineEdit(frame), indexed("Period", i));
    new TypingLimit(Period[i], kPeriodLimit);
    LabelSec[i] = label(frame, "LabelSec", i, "1/100 Seg.");
    // Nothing selected at design.
    ComboSalida[i]->setCurrentIndex(-1);
    // Until LoadData selects an item, selectedNumber finds nothing here and a store leaves the
    // record's output and voltage alone.
    ComboTension[i]->setCurrentIndex(-1);

    auto* rows = new QGridLayout(frame);
    rows->addWidget(LabelSalida[i], 0, 0);
    rows->addWidget(ComboSalida[i], 0, 1);
    rows->addWidget(LabelTension[i], 1, 0);
    rows->addWidget(ComboTension[i], 1, 1);
    rows->addWidget(LabelVoltios[i], 1, 2);
    rows->addWidget(LabelPeriod[i], 2, 0);
    rows->addWidget(Period[i], 2, 1);
    rows->addWidget(LabelSec[i], 2, 2);
    rows->setColumnStretch(1, 1);
    // Two frames a row: group 2 goes to row 1, column 0, and group 3 to row 1, column 1.
    grid->addWidget(frame, i / 2, i % 2);
  }
  // Checks the periods from the page's creation to the end, shown or hidden.
  timer_ = new QTimer(this);
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, &GroupsPage::tick);
  timer_->start();
}

void GroupsPage::LoadText() {
  caption_.retranslate();
  for (int i = 0; i < kGroups; ++i) {
    FrameGrupo[i]->setTitle(T("Grupo ") + numText(i));
    LabelPeriod[i]->setText(T("Periodo de activacion:"));
    LabelSalida[i]->setText(T("Alimentacion desde salida:"));
    LabelSec[i]->setText(T("1/100 Seg."));
    LabelTension[i]->setText(T("Tension de excitacion:"));
    LabelVoltios[i]->setText(T("Voltios"));
  }
}

// Clears groups 0 to 3; the array's fifth entry is not touched. The reload then brings the
// controls in line with the emptied records.
void GroupsPage::Clear() {
  for (int i = 0; i < kGroups; ++i) groups()[i].Clear();
  LoadData();
}

void GroupsPage::LoadData() {
  for (int i = 0; i < kGroups; ++i) {
    const AnalogGroup& g = groups()[i];
    // A value no item stands for shows none and is kept.
    ComboSalida[i]->setCurrentIndex(itemOf(ComboSalida[i], g.Output));
    // A voltage of 12 selects item 1. A voltage of 5 has no item and selects none, and since
    // StoreData skips an empty selection, the 5 stays in the record.
    ComboTension[i]->setCurrentIndex(itemOf(ComboTension[i], g.Voltage));
    Period[i]->setText(numTextSingleExact(g.Period));
  }
}

void GroupsPage::StoreData() {
  for (int i = 0; i < kGroups; ++i) {
    AnalogGroup& g = groups()[i];
    if (auto v = selectedNumber(ComboSalida[i])) g.Output = *v;
    if (auto v = selectedNumber(ComboTension[i])) g.Voltage = *v;
    // The period is a single, though its box is checked as integer text. A number that does not
    // fit a single leaves the old period.
    if (auto v = toSingle(Val(Period[i]->text()))) g.Period = *v;
  }
  // Runs after the fields are stored and returns nothing, so a failed check does not hold a value
  // back from the record.
  checkPeriods();
}

void GroupsPage::tick() { checkPeriods(); }

void GroupsPage::checkPeriods() {
  for (QLineEdit* box : Period) CheckNumberBox(box, QStringLiteral("int"));
}

void GroupsPage::SaveConf() {
  // Comes first so that the sections written below hold what the controls show now, including
  // edits not stored yet.
  StoreData();
  IniBatch batch(ConfigFilePath());  // joins the whole-file save's batch
  for (int i = 0; i < kGroups; ++i) groups()[i].SaveSection(i);
}

void GroupsPage::RestoreConf() {
  IniBatch batch(ConfigFilePath());
  // Also loads the controls, which at this point show the cleared groups; the LoadData at the end
  // is what brings the file's values onto the page. A StoreData between the two would write the
  // cleared values over those just read.
  Clear();
  for (int i = 0; i < kGroups; ++i) groups()[i].RestoreSection(i);
  LoadData();
}

}  // namespace talvo
