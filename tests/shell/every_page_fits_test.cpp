// Every page and dialog of the tool, in Spanish and in English through the
// shipped translation table, shows each caption whole: no label, check box,
// option or button narrower than it asks for, and no label of the fully
// expanded navigation tree shortened.
//
// Pages are found through the page registry and the tree, so a new page is
// walked as soon as the page table lists it; a new dialog takes one line in
// kDialogs, a page state that shows more controls one line in kStates.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <functional>

#include "link/general_page.h"
#include "link/voice_page.h"
#include "pages/bus/ayuda_hex.h"
#include "pages/digital/ayuda.h"
#include "pages/digital/fake_totaliser_link.h"
#include "pages/digital/set_total.h"
#include "shell/act_edit.h"
#include "shell/main_fixture.h"
#include "shell/page.h"
#include "shell/pw_form.h"
#include "support/page_fit.h"
#include "support/temp_lang.h"

namespace talvo {
namespace {

struct DialogCase {
  const char* name;
  std::function<void(AppContext&)> open;  // opens the dialog through the dialog seam
};

// The set-totaliser dialog; with the link open its first read waits behind
// the link while the dialog is checked.
void openSetTotal(AppContext& ctx, bool linkOpen) {
  test::FakeTotaliserLink link;
  link.open = linkOpen;
  SetTotal::open(link, 0, ctx.profile.ModelName, QString());
  link.runQueued();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

const DialogCase kDialogs[] = {
    {"action-list editor",
     [](AppContext& ctx) {
       ActionList list{};
       EditActionList(list, ctx, nullptr);
     }},
    {"password prompt",
     [](AppContext& ctx) {
       QString key;
       AskPassword(key, ctx.profile, nullptr);
     }},
    {"language dialog", [](AppContext&) { Lang::instance().AskUser(); }},
    {"ratio calculator", [](AppContext& ctx) { Ayuda::open(ctx.profile.ModelName, QString()); }},
    {"set-totaliser dialog without a link", [](AppContext& ctx) { openSetTotal(ctx, false); }},
    {"set-totaliser dialog while it reads", [](AppContext& ctx) { openSetTotal(ctx, true); }},
    {"bit-mask calculator", [](AppContext&) { AyudaHex calculator; dialogs().exec(calculator); }},
};

// Pages in a state that shows controls the walk does not see otherwise: the
// setup puts the page in that state and returns it.
struct StateCase {
  const char* name;
  std::function<Page*(Main&, AppContext&)> show;
};

// The general page with a status of the link or of a transfer on show, and
// "Iniciar comunicacion" turned into "Cerrar comunicacion".
std::function<Page*(Main&, AppContext&)> generalStatus(const char* status) {
  return [status](Main& m, AppContext&) -> Page* {
    auto* general = static_cast<GeneralPage*>(m.pages().page(PageId::General));
    general->ComStat->setText(T(QString::fromUtf8(status)));
    general->IniCom->setText(T(QStringLiteral("Cerrar comunicacion")));
    return general;
  };
}

const StateCase kStates[] = {
    {"general page, link open", generalStatus("Comunicacion iniciada")},
    {"general page, link closed", generalStatus("Comunicacion no iniciada")},
    {"general page, writing", generalStatus("Escribiendo configuracion...")},
    {"general page, written", generalStatus("Configuracion escrita con exito")},
    {"general page, reading", generalStatus("Descargando configuracion...")},
    {"general page, read", generalStatus("Configuracion descargada con exito")},
    {"voice page warning of a unit without the voice-call macro",
     [](Main& m, AppContext& ctx) -> Page* {
       auto* voice = static_cast<VoicePage*>(m.pages().page(PageId::Aut_Voz));
       ctx.state.CommsOpen = true;
       voice->UpdateLinkGate();
       ctx.state.CommsOpen = false;
       EXPECT_TRUE(voice->findChild<QLabel*>(QStringLiteral("WarningText"))->isVisibleTo(voice));
       return voice;
     }},
};

std::string where(const QString& what, int language) {
  return what.toStdString() + (language == 1 ? " (Spanish)" : " (English)");
}

// Checks the widget as shown, then once more with each tab of its tab boxes
// in front.
void expectFitsOnEveryTab(QWidget* w, const std::string& context) {
  QCoreApplication::processEvents();
  test::ExpectShownControlsFit(w, context.c_str());
  for (QTabWidget* tabs : w->findChildren<QTabWidget*>()) {
    if (!tabs->isVisibleTo(w)) continue;
    const int was = tabs->currentIndex();
    for (int k = 0; k < tabs->count(); ++k) {
      tabs->setCurrentIndex(k);
      QCoreApplication::processEvents();
      const std::string tab = context + ", tab " + tabs->tabText(k).toStdString();
      test::ExpectShownControlsFit(w, tab.c_str());
    }
    tabs->setCurrentIndex(was);
  }
}

// The page alone at the top left of the client area, as navigation shows it.
void expectPageFits(Page* page, const std::string& context) {
  page->move(0, 0);
  page->show();
  page->raise();
  expectFitsOnEveryTab(page, context);
  page->hide();
}

// Every node's text whole in the tree's visible width.
void expectTreeLabelsWhole(QTreeWidget* tree, int language) {
  tree->expandAll();
  QCoreApplication::processEvents();
  const QAbstractItemModel* m = tree->model();
  const int visibleRight = tree->viewport()->width();
  std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
    for (int row = 0; row < m->rowCount(parent); ++row) {
      const QModelIndex index = m->index(row, 0, parent);
      const QRect shown = tree->visualRect(index);
      const int room = std::min(shown.right() + 1, visibleRight) - shown.left();
      EXPECT_GE(room, tree->sizeHintForIndex(index).width())
          << where("tree label \"" + index.data().toString() + "\"", language) << " elided";
      walk(index);
    }
  };
  walk(QModelIndex());
  EXPECT_FALSE(tree->horizontalScrollBar()->isVisible()) << where("tree", language);
}

class EveryPageFits : public test::MainFixture {
 protected:
  Main& startIn(int language, const EditionProfile& profile = EditionProfile::ThisEdition()) {
    main_.reset();
    options_.profile = profile;
    EXPECT_TRUE(lang_.initShipped());
    storeSetting(QStringLiteral("Idioma"), QString::number(language));
    storeSetting(QStringLiteral("ComPort"), QStringLiteral(" 1"));
    Main& m = start();
    EXPECT_EQ(Lang::instance().LangSel, language);
    m.show();
    QCoreApplication::processEvents();
    return m;
  }

  test::TempLang lang_;
};

TEST_F(EveryPageFits, TreePagesAndDialogsInSpanishAndEnglish) {
  for (int language : {1, 2}) {
    // The tree of an edition with every kind of channel, then this edition.
    EditionProfile everyKind = EditionProfile::ThisEdition();
    everyKind.AnalogCount = 8;
    everyKind.ModbusCount = 16;
    expectTreeLabelsWhole(startIn(language, everyKind).Tree, language);
    Main& m = startIn(language);
    expectTreeLabelsWhole(m.Tree, language);

    // Every node as a click shows it: channel, timer group and shown-only
    // pages each with their own load step.
    for (QTreeWidgetItemIterator it(m.Tree); *it; ++it) {
      const QString key = (*it)->data(0, Qt::UserRole).toString();
      m.NodeClick(key);
      if (Page* page = m.pageOnShow())
        expectFitsOnEveryTab(page, where("node " + key + ", " + page->objectName(), language));
    }
    m.NodeClick(QString());

    // Every page the registry can create, those without a node included.
    for (int id = 0; id < kPageCount; ++id) {
      Page* page = m.pages().page(PageId(id));
      ASSERT_NE(page, nullptr) << id;
      const QString what = "page " + QString::number(id) + ", " + page->objectName();
      expectPageFits(page, where(what, language));
    }

    for (const StateCase& state : kStates)
      expectPageFits(state.show(m, *ctx_), where(QString::fromLatin1(state.name), language));

    for (const DialogCase& dialog : kDialogs) {
      bool shown = false;
      dialogs_.modalHandlers.push_back([&](QDialog& d) {
        shown = true;
        d.show();
        expectFitsOnEveryTab(&d, where(QString::fromLatin1(dialog.name), language));
        d.hide();
        return int(QDialog::Rejected);
      });
      dialog.open(*ctx_);
      EXPECT_TRUE(shown) << dialog.name;
      dialogs_.modalHandlers.clear();
    }
  }
}

}  // namespace
}  // namespace talvo
