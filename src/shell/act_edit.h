#pragma once
// The action-list editor: the catalogue of actions on the left, the list
// being edited on the right. Every page edits its action lists through it,
// handing the list over in the action buffer.
#include <QDialog>

#include "shell/actions.h"
#include "shell/app_context.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace talvo {

class ActEdit : public QDialog {
  Q_OBJECT

 public:
  // Loads the editor on `buffer`: the catalogue, and the codes of slots 0 to
  // 7 in slot order without the empty slots. A code the catalogue does not
  // know is listed in its place as "44 - ?", so that OK keeps it.
  ActEdit(ActionList& buffer, const EditionProfile& profile, QWidget* parent = nullptr);

  void LoadText();

  QLabel* LabelRef;
  QListWidget* RefList;
  QLabel* LabelDevice;
  QListWidget* DeviceList;
  QPushButton* AddButton;
  QPushButton* DelButton;
  QPushButton* OKButton;
  QPushButton* CancelButton;

 private:
  // The list text of a code: its catalogue entry, or its number and " - ?".
  QString FindActionEntry(int16_t code) const;
  void AppendConfigured(int16_t code);
  void AddClick();
  void DelClick();
  void OKClick();
  // The configured list into slots 0 to 7 of the buffer, 0 after its end.
  void StoreActions();

  ActionList& buffer_;
  const EditionProfile& profile_;
};

// The exchange of one list: slots 0 to 7 into the action buffer, the editor
// shown modally, slots 0 to 7 back from the buffer however it was closed.
// Slot 8 of `list` is left alone.
void EditActionList(ActionList& list, AppContext& ctx, QWidget* parent);

}  // namespace talvo
