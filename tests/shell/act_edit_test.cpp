// The action-list editor and its catalogue.
#include "shell/act_edit.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "support/scripted_dialogs.h"

namespace talvo::test {
namespace {

// Fills the slots from 0 up and leaves the rest 0, so a comparison with the result also checks the
// slots a test does not name. The index is not checked: the codes must not outnumber the slots of
// ActionList.
ActionList listOf(std::initializer_list<int16_t> codes) {
  ActionList l{};
  int i = 0;
  for (int16_t c : codes) l[i++] = c;
  return l;
}

class ActEditTest : public ::testing::Test {
 protected:
  // Replaces both the buffer and the editor, so a reference from an earlier call dangles once this
  // one returns. The editor works on buffer_ itself, which is how the tests see what OK writes.
  ActEdit& open(const ActionList& buffer) {
    buffer_ = buffer;
    editor_ = std::make_unique<ActEdit>(buffer_, profile_);
    return *editor_;
  }
  std::vector<QString> configured() const {
    std::vector<QString> out;
    for (int i = 0; i < editor_->DeviceList->count(); ++i)
      out.push_back(editor_->DeviceList->item(i)->text());
    return out;
  }
  // The separator is part of the prefix: "5 - " finds code 5 alone, where a bare "5" would also
  // match 50 to 52 and 57, and the last match would win. A code without a row leaves the selection
  // as it was.
  void selectCatalogue(int16_t code) {
    for (int i = 0; i < editor_->RefList->count(); ++i)
      if (editor_->RefList->item(i)->text().startsWith(QString::number(code) + " - "))
        editor_->RefList->setCurrentRow(i);
  }
  void add(int16_t code) {
    selectCatalogue(code);
    editor_->AddButton->click();
  }
  void removeRow(int row) {
    // With the default selection command this also selects the row, which the delete depends on.
    editor_->DeviceList->setCurrentRow(row);
    editor_->DelButton->click();
  }

  ScriptedDialogs dialogs_;
  EditionProfile profile_ = EditionProfile::ThisEdition();
  ActionList buffer_{};
  std::unique_ptr<ActEdit> editor_;
};

TEST_F(ActEditTest, TextsAndCatalogueAtLoad) {
  ActEdit& e = open({});
  EXPECT_EQ(e.windowTitle(), "Editar acciones");
  EXPECT_EQ(e.LabelRef->text(), "Acciones disponibles:");
  EXPECT_EQ(e.LabelDevice->text(), "Acciones configuradas:");
  EXPECT_EQ(e.AddButton->text(), "Añadir --->");
  EXPECT_EQ(e.DelButton->text(), "Eliminar");
  EXPECT_EQ(e.OKButton->text(), "Aceptar");
  EXPECT_EQ(e.CancelButton->text(), "Cancelar");
  EXPECT_EQ(e.RefList->count(), 72);
  EXPECT_EQ(e.DeviceList->count(), 0);
}

TEST_F(ActEditTest, GapsCloseUpOnOk) {
  ActEdit& e = open(listOf({42, 0, 0, 5, 0, 0, 0, 98}));
  EXPECT_EQ(configured(), (std::vector<QString>{"42 - Sincronizar reloj", "5 - Ejecutar macro 4",
                                                "98 - Registrar sonda 0"}));
  // Slot 8 lies past the eight edited ones. It changes only after the editor has loaded, so an OK
  // that wrote back a copy of the whole list would put 0 over the 77.
  buffer_[8] = 77;
  e.OKButton->click();
  EXPECT_EQ(e.result(), QDialog::Accepted);
  EXPECT_EQ(buffer_, listOf({42, 5, 98, 0, 0, 0, 0, 0, 77}));
}

TEST_F(ActEditTest, UnknownCodesAreShownAndKeptInTheirPlace) {
  ActEdit& e = open(listOf({44, 0, 0, 5}));
  EXPECT_EQ(configured(), (std::vector<QString>{"44 - ?", "5 - Ejecutar macro 4"}));
  e.OKButton->click();
  EXPECT_EQ(buffer_, listOf({44, 5}));
}

TEST_F(ActEditTest, UnknownCodeCanBeDeleted) {
  ActEdit& e = open(listOf({44, 5}));
  removeRow(0);
  e.OKButton->click();
  EXPECT_EQ(buffer_, listOf({5}));
}

TEST_F(ActEditTest, NinthAddIsRefusedWithTheMessage) {
  struct Case {
    const char* name;
    ActionList start;
  };
  // Code 44 has no catalogue entry, yet its row counts towards the limit of eight.
  const Case cases[] = {{"eight known", listOf({1, 2, 3, 4, 5, 6, 7, 8})},
                        {"seven known and one unknown", listOf({1, 2, 3, 44, 5, 6, 7, 8})}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs_.messages.clear();
    ActEdit& e = open(c.start);
    ASSERT_EQ(e.DeviceList->count(), 8);
    add(42);
    EXPECT_EQ(e.DeviceList->count(), 8);
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].text, "No se pueden añadir mas de 8 acciones");
    EXPECT_EQ(dialogs_.messages[0].title, "KTV640");
    EXPECT_EQ(dialogs_.messages[0].icon, MsgIcon::None);
    EXPECT_EQ(dialogs_.messages[0].buttons, MsgButtons::Ok);
    // After a delete an add works again.
    removeRow(7);
    // Seven rows are left, so this lands in row 7, and the message count stays at the one from the
    // refused add.
    add(42);
    EXPECT_EQ(e.DeviceList->item(7)->text(), "42 - Sincronizar reloj");
    EXPECT_EQ(dialogs_.messages.size(), 1u);
  }
}

TEST_F(ActEditTest, SameActionTwiceIsStoredTwice) {
  ActEdit& e = open({});
  add(80);
  add(80);
  e.OKButton->click();
  EXPECT_EQ(buffer_, listOf({80, 80}));
}

TEST_F(ActEditTest, OnlySelectedItemsCountNotTheCurrentRow) {
  ActEdit& e = open(listOf({5}));
  // NoUpdate moves the current row without selecting it, the one state in which the two notions
  // differ; the buttons must then do nothing.
  e.RefList->setCurrentRow(3, QItemSelectionModel::NoUpdate);
  e.AddButton->click();
  EXPECT_EQ(e.DeviceList->count(), 1);
  e.DeviceList->setCurrentRow(0, QItemSelectionModel::NoUpdate);
  e.DelButton->click();
  EXPECT_EQ(e.DeviceList->count(), 1);
}

TEST_F(ActEditTest, OkOnAnEmptyListStoresZeros) {
  ActEdit& e = open(listOf({5, 6}));
  removeRow(0);
  // Row 0 again: after the first delete the 6 has moved up into it.
  removeRow(0);
  e.OKButton->click();
  EXPECT_EQ(buffer_, listOf({}));
}

TEST_F(ActEditTest, CancelAndCloseBoxLeaveTheBufferAsItWas) {
  // The gaps, the unknown 44 and the 9 in slot 8 would each show a write-back, even one that only
  // closed up the list.
  const ActionList start = listOf({44, 0, 0, 5, 0, 0, 0, 0, 9});
  for (bool closeBox : {false, true}) {
    ActEdit& e = open(start);
    add(42);
    removeRow(0);
    if (closeBox)
      e.close();
    else
      e.CancelButton->click();
    EXPECT_EQ(e.result(), QDialog::Rejected);
    EXPECT_EQ(buffer_, start);
  }
}

TEST(EditActionList, ExchangesSlotsZeroToSevenThroughTheBuffer) {
  ScriptedDialogs dialogs;
  AppContext ctx;
  ActionList list = listOf({0, 42, 0, 44, 0, 0, 0, 0, 33});
  // Runs in place of the modal loop: it operates the open editor and hands back the dialog's
  // result.
  dialogs.modalHandlers.push_back([](QDialog& d) {
    auto& e = dynamic_cast<ActEdit&>(d);
    EXPECT_EQ(e.DeviceList->count(), 2);
    e.OKButton->click();
    return d.result();
  });
  EditActionList(list, ctx, nullptr);
  EXPECT_EQ(list, listOf({42, 44, 0, 0, 0, 0, 0, 0, 33}));
  EXPECT_EQ(dialogs.modalTitles, std::vector<QString>{"Editar acciones"});

  // Cancel: the list comes back as the page filled the buffer.
  list = listOf({0, 42, 0, 44, 0, 0, 0, 0, 33});
  // Differs from the 33 in the list, so a copy of slot 8 in either direction would be seen.
  ctx.state.ActionBuffer[8] = 12;
  dialogs.modalHandlers.push_back([](QDialog& d) {
    dynamic_cast<ActEdit&>(d).CancelButton->click();
    return d.result();
  });
  EditActionList(list, ctx, nullptr);
  EXPECT_EQ(list, listOf({0, 42, 0, 44, 0, 0, 0, 0, 33}));
  EXPECT_EQ(ctx.state.ActionBuffer[8], 12);
}

}  // namespace
}  // namespace talvo::test
