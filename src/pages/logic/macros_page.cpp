/*
 * Turns a number, a name and a command into finished macro or equation lines and keeps them in a
 * list. A typed line goes through fits and then append; append and Delete both rewrite the records
 * from the list, so the row a line stands in decides which record holds it. Loading runs the other
 * way, from the records to the list, and SaveConf stores the list before it writes the section.
 * The memory figure is worked out from the list, not from the records.
 */
#include "pages/logic/macros_page.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/ini.h"
#include "platform/values.h"
#include "shell/config_file.h"
#include "shell/lang.h"

namespace talvo {

MacrosPage::MacrosPage(AppContext& ctx, QWidget* parent)
    : ConfigPageBase(ctx, PageId::Macros, IndexKind::None, parent) {
  setObjectName(QStringLiteral("Macros"));
  setFixedSize(kPageArea);

  Titulo = MakePageTitle(this);
  Label4 = PlainLabel(this, "Label4");
  MacroNum = Named(new QComboBox(this), "MacroNum");
  MacroNum->setEditable(false);
  Label1 = PlainLabel(this, "Label1");
  MacroName = Named(new QLineEdit(this), "MacroName");
  Label2 = PlainLabel(this, "Label2");
  MacroCommand = Named(new QLineEdit(this), "MacroCommand");
  AddBut = Named(new QPushButton(this), "AddBut");
  AddEqBut = Named(new QPushButton(this), "AddEqBut");
  DelBut = Named(new QPushButton(this), "DelBut");
  FreeMem = PlainLabel(this, "FreeMem");
  QFont figure = FreeMem->font();
  figure.setPointSize(18);
  FreeMem->setFont(figure);
  MacroPool = Named(new QListWidget(this), "MacroPool");
  MacroPool->setSelectionMode(QAbstractItemView::SingleSelection);
  MacroPool->setSortingEnabled(false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Titulo, 0, Qt::AlignHCenter);
  auto* entry = new QHBoxLayout;
  entry->addWidget(Label4);
  entry->addWidget(MacroNum);
  entry->addSpacing(8);
  entry->addWidget(Label1);
  entry->addWidget(MacroName, 1);
  entry->addSpacing(8);
  entry->addWidget(Label2);
  entry->addWidget(MacroCommand, 3);
  layout->addLayout(entry);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {AddBut, AddEqBut, DelBut}) buttons->addWidget(b);
  buttons->addStretch();
  layout->addLayout(buttons);
  layout->addWidget(FreeMem);
  layout->addWidget(MacroPool, 1);
}

void MacrosPage::build() {
  connect(AddBut, &QPushButton::clicked, this, &MacrosPage::AddMacro);
  connect(AddEqBut, &QPushButton::clicked, this, &MacrosPage::AddEquation);
  connect(DelBut, &QPushButton::clicked, this, &MacrosPage::Delete);
}

void MacrosPage::loadStep() {
  LoadText();
  ShowFreeMemory();
  LoadData();
  // Emptying the box first keeps a second load from listing the numbers twice. Each number sits at
  // the index equal to itself, which is why the add methods use currentIndex as the number.
  MacroNum->clear();
  for (int n = 0; n < kNumbers; ++n) MacroNum->addItem(numText(n));
  MacroNum->setCurrentIndex(0);
}

void MacrosPage::LoadText() {
  Titulo->setText(T(QStringLiteral("Configuracion Macros / Ecuaciones")));
  AddBut->setText(T(QStringLiteral("Añadir Macro")));
  AddEqBut->setText(T(QStringLiteral("Añadir Ecuacion")));
  DelBut->setText(T(QStringLiteral("Eliminar")));
  Label1->setText(T(QStringLiteral("Nombre:")));
  Label2->setText(T(QStringLiteral("Comando:")));
  Label4->setText(T(QStringLiteral("Macro / Equacion:")));
}

void MacrosPage::Clear() {
  // An empty combo box has no index 0, so before the first load the choice is -1.
  MacroNum->setCurrentIndex(MacroNum->count() > 0 ? 0 : -1);
  MacroCommand->clear();
  MacroName->clear();
  MacroPool->clear();
  // The records are emptied directly because StoreData does not reach the last entry.
  ClearMacroLines(model().MacroLines);
  ShowFreeMemory();
}

std::function<void()> MacrosPage::keepTyping() {
  // The values are copied now and put back when the returned function is called, for instance
  // after a loadStep that set the number to 0. The QPointer turns null if the page is deleted in
  // between, and the call then does nothing.
  return [page = QPointer<MacrosPage>(this), number = MacroNum->currentIndex(),
          name = MacroName->text(), command = MacroCommand->text()] {
    if (!page) return;
    page->MacroNum->setCurrentIndex(number);
    page->MacroName->setText(name);
    page->MacroCommand->setText(command);
  };
}

void MacrosPage::LoadData() {
  MacroPool->clear();
  // With entries 0, 2 and 5 filled, the list shows them in rows 0, 1 and 2, and the next StoreData
  // files them as entries 0, 1 and 2.
  for (int i = 0; i < kMacroLinesFiled; ++i)
    if (const QString& line = model().MacroLines[size_t(i)]; !line.isEmpty())
      MacroPool->addItem(line);
  ShowFreeMemory();
}

void MacrosPage::StoreData() {
  for (int i = 0; i < kMacroLinesFiled; ++i) {
    // item returns null past the last row, so records left over from a longer list are emptied.
    const QListWidgetItem* item = MacroPool->item(i);
    model().MacroLines[size_t(i)] = item ? item->text() : QString();
  }
}

void MacrosPage::SaveConf() {
  StoreData();
  IniBatch batch(ConfigFilePath());  // joins the whole-file save's batch
  SaveMacroSection(model().MacroLines);
}

void MacrosPage::RestoreConf() {
  IniBatch batch(ConfigFilePath());
  // Clear also empties the typing boxes and the records, so nothing from before is mixed with what
  // the section brings; LoadData then shows the result.
  Clear();
  RestoreMacroSection(model().MacroLines);
  LoadData();
}

QStringList MacrosPage::poolLines() const {
  QStringList lines;
  for (int i = 0; i < MacroPool->count(); ++i) lines << MacroPool->item(i)->text();
  return lines;
}

void MacrosPage::ShowFreeMemory() {
  FreeMem->setText(T(QStringLiteral("Memoria restante")) + numText(MacroFreeMemory(poolLines())));
}

void MacrosPage::message(const QString& text) { messageOk(text, profile().ModelName); }

bool MacrosPage::fits(const QString& line) {
  // This runs before the line is added, so a list already holding the maximum refuses the next
  // one. StoreData files no row beyond that limit, and a further line would be lost.
  if (MacroPool->count() >= kMacroLinesFiled) {
    message(T(QStringLiteral("La lista esta llena: admite 56 lineas como maximo")));
    return false;
  }
  if (line.size() > IniDocument::kMaxValue) {
    message(T(QStringLiteral("La linea es demasiado larga: el archivo admite 254 caracteres "
                             "como maximo")));
    return false;
  }
  return true;
}

void MacrosPage::append(const QString& line) {
  MacroPool->addItem(line);
  ShowFreeMemory();
  StoreData();
  // The count already includes the new line, so with the 40 lines the message names, the 41st is
  // the first to bring it up. The line stays in the list and in the records.
  if (MacroPool->count() > kMacroLinesSent)
    message(T(QStringLiteral("Solo se envian al equipo las 40 primeras lineas: esta no se "
                             "enviara")));
}

void MacrosPage::AddMacro() {
  const QString command = MacroCommand->text();
  if (command.isEmpty()) return;
  const int number = MacroNum->currentIndex();
  const QString line = BuildMacroLine(number, command, MacroName->text());
  // A refused line leaves the boxes as typed, so the user can shorten it and try again.
  if (!fits(line)) return;
  append(line);
  // Number 38 moves on to 39, and 39 stays where it is; higher numbers have to be chosen by hand.
  if (number < kLastAutoMacro) MacroNum->setCurrentIndex(number + 1);
  MacroCommand->clear();
  MacroName->clear();
}

void MacrosPage::AddEquation() {
  const QString equation = MacroCommand->text();
  if (equation.isEmpty()) return;
  const int number = MacroNum->currentIndex();
  // The number box is shared with macros and offers more numbers than there are equations: 15
  // passes, 16 is refused.
  if (number >= kEquations || number < 0) {
    message(T(QStringLiteral("Debe seleccionar un numero de ecuacion menor a")) +
            numText(kEquations));
    return;
  }
  const QString line = BuildEquationLine(number, equation);
  if (!fits(line)) return;
  // Told only once the line is known to fit, so a refused line does not also bring this message.
  if (!MacroName->text().isEmpty()) message(T(QStringLiteral("El campo nombre se descartara")));
  append(line);
  if (number < kLastAutoEquation) MacroNum->setCurrentIndex(number + 1);
  MacroCommand->clear();
  MacroName->clear();
}

void MacrosPage::Delete() {
  const QList<QListWidgetItem*> selected = MacroPool->selectedItems();
  // takeItem hands the item over to the caller, so it has to be deleted here. The lines below move
  // up one row, and StoreData then refiles them one entry lower.
  if (!selected.isEmpty()) delete MacroPool->takeItem(MacroPool->row(selected.front()));
  ShowFreeMemory();
  StoreData();
}

}  // namespace talvo
