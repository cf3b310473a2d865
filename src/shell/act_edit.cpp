/*
 * Lets the user build a list of action codes by picking from the catalogue. Each list item carries
 * its code as data beside the visible text, so the code is never parsed back out of the text.
 * Edits stay in the right-hand list widget until OK writes them to the buffer; Cancel leaves the
 * buffer as it was. EditActionList wraps this by copying the caller's list into the shared buffer
 * and back again.
 */
#include "shell/act_edit.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "platform/dialogs.h"
#include "platform/values.h"
#include "shell/lang.h"
#include "shell/window_icon.h"

namespace talvo {
namespace {

constexpr int kCodeRole = Qt::UserRole;

QListWidgetItem* selectedItem(QListWidget* list) {
  const QList<QListWidgetItem*> items = list->selectedItems();
  return items.isEmpty() ? nullptr : items.first();
}

QListWidgetItem* entryItem(int16_t code, const QString& text) {
  auto* item = new QListWidgetItem(text);
  item->setData(kCodeRole, int(code));
  return item;
}

}  // namespace

// `buffer` and `profile` are kept as references, so both must outlive the dialog.
ActEdit::ActEdit(ActionList& buffer, const EditionProfile& profile, QWidget* parent)
    : QDialog(parent, kFixedDialogFlags),
      LabelRef(new QLabel(this)),
      RefList(new QListWidget(this)),
      LabelDevice(new QLabel(this)),
      DeviceList(new QListWidget(this)),
      AddButton(new QPushButton(this)),
      DelButton(new QPushButton(this)),
      OKButton(new QPushButton(this)),
      CancelButton(new QPushButton(this)),
      buffer_(buffer),
      profile_(profile) {
  setFixedSize(576, 300);
  LabelRef->setGeometry(8, 8, 230, 18);
  RefList->setGeometry(8, 28, 230, 264);
  LabelDevice->setGeometry(338, 8, 230, 18);
  DeviceList->setGeometry(338, 28, 230, 160);
  const int buttonX = 246, buttonW = 84;
  QPushButton* buttons[] = {AddButton, DelButton, OKButton, CancelButton};
  for (int i = 0; i < 4; ++i) buttons[i]->setGeometry(buttonX, 28 + i * 36, buttonW, 28);
  for (QLabel* l : {LabelRef, LabelDevice}) l->setTextFormat(Qt::PlainText);
  RefList->setSelectionMode(QAbstractItemView::SingleSelection);
  DeviceList->setSelectionMode(QAbstractItemView::SingleSelection);
  // Push buttons in a QDialog are auto-default unless told otherwise; turning it off keeps Enter
  // from picking either of these as the dialog's default button.
  OKButton->setAutoDefault(false);
  CancelButton->setAutoDefault(false);

  SetWindowIconFrom(this, profile_.IconPath);
  LoadText();
  // The catalogue has to be listed before the configured codes, because FindActionEntry takes
  // their texts from RefList.
  for (const ActionEntry& e : ActionCatalogue())
    RefList->addItem(entryItem(e.Code, ActionEntryText(e)));
  for (int slot = 0; slot < kUsedActionSlots; ++slot)
    if (buffer_[slot] != 0) AppendConfigured(buffer_[slot]);

  connect(AddButton, &QPushButton::clicked, this, &ActEdit::AddClick);
  connect(DelButton, &QPushButton::clicked, this, &ActEdit::DelClick);
  connect(OKButton, &QPushButton::clicked, this, &ActEdit::OKClick);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Sets the title, labels and buttons only. The list items keep the texts they were given when they
// were added, so calling this again after a language change does not translate them.
void ActEdit::LoadText() {
  setWindowTitle(T("Editar acciones"));
  LabelRef->setText(T("Acciones disponibles:"));
  LabelDevice->setText(T("Acciones configuradas:"));
  AddButton->setText(T("Añadir --->"));
  DelButton->setText(T("Eliminar"));
  OKButton->setText(T("Aceptar"));
  CancelButton->setText(T("Cancelar"));
}

QString ActEdit::FindActionEntry(int16_t code) const {
  for (int i = 0; i < RefList->count(); ++i)
    if (RefList->item(i)->data(kCodeRole).toInt() == code) return RefList->item(i)->text();
  return QString::number(code) + QStringLiteral(" - ?");
}

void ActEdit::AppendConfigured(int16_t code) {
  DeviceList->addItem(entryItem(code, FindActionEntry(code)));
}

// Appends the chosen action at the end; the same action may be added more than once. With no
// selection nothing happens, and a full list shows the message and stays unchanged.
void ActEdit::AddClick() {
  QListWidgetItem* chosen = selectedItem(RefList);
  if (!chosen) return;
  if (DeviceList->count() >= kUsedActionSlots) {
    messageOk(T("No se pueden añadir mas de") + numText(kUsedActionSlots) + T(" acciones"),
              profile_.ModelName);
    return;
  }
  DeviceList->addItem(entryItem(int16_t(chosen->data(kCodeRole).toInt()), chosen->text()));
}

// Deleting a QListWidgetItem also takes it out of its list, and deleting the nullptr of an empty
// selection does nothing.
void ActEdit::DelClick() { delete selectedItem(DeviceList); }

void ActEdit::OKClick() {
  StoreActions();
  accept();
}

// Gaps are closed on the way back: slots 5, 0, 7 are loaded as two items and stored as 5, 7, 0.
// Unused slots must be written as 0, or removed actions would remain in the buffer.
void ActEdit::StoreActions() {
  for (int slot = 0; slot < kUsedActionSlots; ++slot)
    buffer_[slot] =
        slot < DeviceList->count() ? int16_t(DeviceList->item(slot)->data(kCodeRole).toInt()) : 0;
}

void EditActionList(ActionList& list, AppContext& ctx, QWidget* parent) {
  ActionList& buffer = ctx.state.ActionBuffer;
  std::copy_n(list.begin(), kUsedActionSlots, buffer.begin());
  {
    ActEdit editor(buffer, ctx.profile, parent);
    dialogs().exec(editor);
  }
  // Needs no look at the dialog's result: after a cancel the buffer still holds the codes copied
  // in above, so the list gets its own values back.
  std::copy_n(buffer.begin(), kUsedActionSlots, list.begin());
}

}  // namespace talvo
