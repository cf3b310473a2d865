// Every page and dialog of the tool, in Spanish and in English through the
// shipped translation table, shows each caption whole: no label, check box,
// option or button narrower than it asks for, and no label of the fully
// expanded navigation tree shortened, and no two controls side by side in
// one parent overlapping; in English no caption stays Spanish.
//
// One control stands away from its place for want of room: "Leer ID" on the
// 1-Wire page, above ID1 instead of right of it, where it lacks 69 pixels in
// Spanish and 68 in English (ChannelPagesFit states and measures it).
//
// Pages are found through the page registry and the tree, so a new page is
// walked as soon as the page table lists it; a new dialog takes one line in
// kDialogs, a page state that shows more controls one line in kStates.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QGroupBox>
#include <QRegularExpression>
#include <algorithm>
#include <QLabel>
#include <QAbstractButton>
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

// A check of a widget as shown; the context names it in a failure.
using Check = std::function<void(QWidget*, const std::string&)>;

// Checks the widget as shown, then once more with each tab of its tab boxes
// in front.
void onEveryTab(QWidget* w, const std::string& context, const Check& check) {
  QCoreApplication::processEvents();
  check(w, context);
  for (QTabWidget* tabs : w->findChildren<QTabWidget*>()) {
    if (!tabs->isVisibleTo(w)) continue;
    const int was = tabs->currentIndex();
    for (int k = 0; k < tabs->count(); ++k) {
      tabs->setCurrentIndex(k);
      QCoreApplication::processEvents();
      check(w, context + ", tab " + tabs->tabText(k).toStdString());
    }
    tabs->setCurrentIndex(was);
  }
}

// The page alone at the top left of the client area, as navigation shows it.
void onPage(Page* page, const std::string& context, const Check& check) {
  page->move(0, 0);
  page->show();
  page->raise();
  onEveryTab(page, context, check);
  page->hide();
}

// The English texts of the table loaded that hold a letter, longest first.
QStringList englishTexts() {
  QStringList out;
  for (int i = 1; i < Lang::instance().LineCount(); ++i) {
    const QString e = Lang::instance().GetString(2, i).trimmed();
    if (e.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))) && !out.contains(e)) out << e;
  }
  std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
  return out;
}

// What a caption may hold besides texts of the table: words shown unchanged
// on purpose in every language (units, the operators' names, the general
// page's "Otro" option, the calculator's "Bit", the pages' designed
// captions below), channel codes and model names ("D3", "M2:", "KTV640"),
// numbers and signs, and range or supply suffixes ("0 a 3", "(12VCC)").
bool onlyUnchangedLeft(QString rest) {
  static const QStringList kUnchanged = {
      QStringLiteral("T_OFF:"), QStringLiteral("Sec"),      QStringLiteral("Hz"),
      QStringLiteral("= TRUE"), QStringLiteral("16Bit"),    QStringLiteral("32Bit"),
      QStringLiteral("Bit"),    QStringLiteral("Movistar"), QStringLiteral("Vodafone"),
      QStringLiteral("Orange"), QStringLiteral("Otro"),     QStringLiteral("Modem"),
      // Captions of the digital, MODBUS, 1-Wire and monthly timer pages and of
      // the bit-mask calculator that show their designed text in every
      // language.
      QStringLiteral("Modo sonda unica"), QStringLiteral("ID de la sonda:"),
      QStringLiteral("Ultimo del mes"),   QStringLiteral("Analogica"),
      QStringLiteral("Mascara:"),         QStringLiteral("Persist:"),
      QStringLiteral("Rearme:"),          QStringLiteral("Interfaz"),
      QStringLiteral("Calcular"),         QStringLiteral("Digital"),
      QStringLiteral("Negar"),            QStringLiteral("Ayuda"),
      QStringLiteral("Salir"),            QStringLiteral("N.A."),
      QStringLiteral("N.C."),
  };
  static const QRegularExpression kCodesAndRanges(
      QStringLiteral("\\b[A-Z]+\\d+\\b|\\d+ a \\d+|\\(\\d+VCC\\)"));
  for (const QString& word : kUnchanged) rest.replace(word, QStringLiteral(" "));
  rest.replace(kCodesAndRanges, QStringLiteral(" "));
  for (QChar c : rest)
    if (c.isLetter()) return false;
  return true;
}

// The captions on show below `root` (labels, buttons, check boxes, options,
// group box titles, tab names) that hold more than English texts of the
// table, numbers and the texts shown unchanged. `english` lists the longer
// texts first, so that a caption built of a text, a name and a number
// ("Timer  3", "The firmware version of the KTV4 does not ...") is judged by
// its parts.
QStringList untranslatedCaptions(QWidget* root, const QStringList& english) {
  QStringList texts;
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(root)) continue;
    if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
    else if (auto* box = qobject_cast<QGroupBox*>(w)) texts << box->title();
    else if (auto* tabs = qobject_cast<QTabWidget*>(w))
      for (int k = 0; k < tabs->count(); ++k) texts << tabs->tabText(k);
  }
  QStringList out;
  for (const QString& text : texts) {
    QString rest = text;
    for (const QString& e : english)
      if (rest.contains(e)) rest.replace(e, QStringLiteral(" "));
    if (!onlyUnchangedLeft(rest) && !out.contains(text)) out << text;
  }
  return out;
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

  // Shows every node, every page the registry can create, every page state
  // and every dialog, and runs `check` on each as shown.
  void walkEverything(Main& m, int language, const Check& check) {
    // Every node as a click shows it: channel, timer group and shown-only
    // pages each with their own load step.
    for (QTreeWidgetItemIterator it(m.Tree); *it; ++it) {
      const QString key = (*it)->data(0, Qt::UserRole).toString();
      m.NodeClick(key);
      if (Page* page = m.pageOnShow())
        onEveryTab(page, where("node " + key + ", " + page->objectName(), language), check);
    }
    m.NodeClick(QString());

    // Every page the registry can create, those without a node included.
    for (int id = 0; id < kPageCount; ++id) {
      Page* page = m.pages().page(PageId(id));
      ASSERT_NE(page, nullptr) << id;
      const QString what = "page " + QString::number(id) + ", " + page->objectName();
      onPage(page, where(what, language), check);
    }

    for (const StateCase& state : kStates)
      onPage(state.show(m, *ctx_), where(QString::fromLatin1(state.name), language), check);

    for (const DialogCase& dialog : kDialogs) {
      bool shown = false;
      dialogs_.modalHandlers.push_back([&](QDialog& d) {
        shown = true;
        d.show();
        onEveryTab(&d, where(QString::fromLatin1(dialog.name), language), check);
        d.hide();
        return int(QDialog::Rejected);
      });
      dialog.open(*ctx_);
      EXPECT_TRUE(shown) << dialog.name;
      dialogs_.modalHandlers.clear();
    }
  }

  test::TempLang lang_;
};

TEST_F(EveryPageFits, TreePagesAndDialogsInSpanishAndEnglish) {
  const Check fits = [](QWidget* w, const std::string& context) {
    test::ExpectShownControlsFit(w, context.c_str());
    test::ExpectNoSiblingsOverlap(w, context.c_str());
  };
  for (int language : {1, 2}) {
    // The tree of an edition with every kind of channel, then this edition.
    EditionProfile everyKind = EditionProfile::ThisEdition();
    everyKind.AnalogCount = 8;
    everyKind.ModbusCount = 16;
    expectTreeLabelsWhole(startIn(language, everyKind).Tree, language);
    Main& m = startIn(language);
    expectTreeLabelsWhole(m.Tree, language);
    walkEverything(m, language, fits);
  }
}

// In English every caption on show is the table's English text: none stays
// Spanish, whether it missed the translation or the table lacks its line.
TEST_F(EveryPageFits, EveryCaptionOnShowIsEnglishInEnglish) {
  Main& m = startIn(2);
  const int16_t lines = Lang::instance().LineCount();
  const QStringList english = englishTexts();
  walkEverything(m, 2, [&](QWidget* w, const std::string& context) {
    // The production test pages and the live view show fixed texts.
    if (w->inherits("talvo::ProductionTestPage") || w->inherits("talvo::RealTimePage")) return;
    for (const QString& caption : untranslatedCaptions(w, english))
      ADD_FAILURE() << context << ": \"" << caption.toStdString() << "\" is not translated";
  });
  for (int i = lines; i < Lang::instance().LineCount(); ++i)
    ADD_FAILURE() << "learned: " << Lang::instance().Lines(i).toStdString();
}

}  // namespace
}  // namespace talvo
