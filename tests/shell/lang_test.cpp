// The translation table on small "Lang.txt" fixtures in a temporary folder.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "shell/act_edit.h"
#include "shell/config_file.h"
#include "shell/lang.h"
#include "shell/navigation.h"
#include "shell/pw_form.h"
#include "support/qt_print.h"
#include "support/scripted_dialogs.h"
#include "support/special_files.h"
#include "support/temp_lang.h"

namespace talvo {
namespace {

class LangTest : public ::testing::Test {
 protected:
  Lang& lang = Lang::instance();
  test::TempLang temp;
  test::ScriptedDialogs seam;

  static QString u(const char* utf8) { return QString::fromUtf8(utf8); }
  // The two-language table most tests start from.
  bool initSample() {
    return temp.init({u("{Español}{English}{Deutsch}"), "{Hola}{Hello}{Hallo}",
                      u("{Adios}{}{Tschüss}"), "{Solo}", "{Hola}{Hi again}"});
  }
  // Lines, each with CR LF, as the file should then hold them.
  static QByteArray crlf(const QStringList& lines) {
    QByteArray b;
    for (const QString& l : lines) b += toAnsi(l) + "\r\n";
    return b;
  }
};

TEST_F(LangTest, FieldRule) {
  struct Case { const char* line; int pos; const char* field; };
  const Case cases[] = {
      {"{a}{b}{c}", 1, "a"},  {"{a}{b}{c}", 2, "b"},  {"{a}{b}{c}", 3, "c"},
      {"{a}{b}{c}", 4, ""},   {"{a}{b}{c}", 0, ""},   {"{a}{b}{c}", -1, ""},
      {"{a{b}c", 1, "a{b"},   {"{a{b}c", 2, ""},      // a second "{" is part of field 1
      {"x{a}y{b}z", 1, "a"},  {"x{a}y{b}z", 2, "b"},  // text outside fields is skipped
      {"{a}{b", 2, "b"},      {"{a", 1, "a"},         // a last "{" runs to the line end
      {"no braces", 1, ""},   {"", 1, ""},            {"}{a}", 1, "a"},
      {"{}{b}", 1, ""},       {"{}{b}", 2, "b"},      {"{a}}{b}", 2, "b"},
      {"{ a }", 1, " a "},    {"{a}{}{c}", 3, "c"},
  };
  QStringList lines;
  for (const auto& c : cases) lines << u(c.line);
  ASSERT_TRUE(temp.init(lines));
  for (int i = 0; i < int(std::size(cases)); ++i)
    EXPECT_EQ(lang.GetString(cases[i].pos, i), u(cases[i].field)) << cases[i].line << " " << cases[i].pos;
  EXPECT_EQ(lang.GetString(1, -1), "");
  EXPECT_EQ(lang.GetString(1, Lang::kSlots), "");
  EXPECT_EQ(lang.GetLangName(1), "a");
  EXPECT_EQ(lang.GetLangName(2), "b");
}

TEST_F(LangTest, TranslatesByTheFirstMatchingLine) {
  ASSERT_TRUE(initSample());
  EXPECT_TRUE(lang.Loaded());
  EXPECT_EQ(lang.LineCount(), 5);
  lang.LangSel = 2;
  struct Case { const char* text; const char* shown; };
  const Case cases[] = {
      {"Hola", "Hello"},        // the earlier of two lines with the same key
      {"Adios", "Adios"},       // empty field: the source text
      {"Solo", "Solo"},         // missing field: the source text
      {"Español", "English"},   // line 0 takes part like any other
  };
  for (const auto& c : cases) EXPECT_EQ(lang.Translate(u(c.text)), u(c.shown)) << c.text;
  lang.LangSel = 3;
  EXPECT_EQ(lang.Translate("Adios"), u("Tschüss"));
  EXPECT_EQ(T("Hola"), "Hallo");
  lang.LangSel = 5;
  EXPECT_EQ(lang.Translate("Hola"), "Hola");
  EXPECT_EQ(lang.LineCount(), 5);  // nothing learned so far
}

// A line is found by its first field as the field rule reads it, however
// the rest of the line runs.
TEST_F(LangTest, FindsALineByItsFirstFieldAsTheFieldRuleReadsIt) {
  ASSERT_TRUE(temp.init({"{L1}{L2}", "x{a}{A}", "{b{c}{BC}", "}{d}{D}", "{ef", "{gh}{GH}"}));
  lang.LangSel = 2;
  struct Case { const char* text; const char* shown; };
  const Case cases[] = {
      {"a", "A"},     // text before the field is skipped
      {"b{c", "BC"},  // a second "{" is part of the field
      {"d", "D"},     // a "}" before the first "{" is skipped
      {"ef", "ef"},   // a field without its "}" runs to the line end
      {"g", "g"},     // the start of a field is not the field
      {"gh}", "gh}"}, // nor is a text with a "}"
  };
  for (const auto& c : cases) EXPECT_EQ(lang.Translate(u(c.text)), u(c.shown)) << c.text;
  // "g" is learned; "gh}" could never match and is not.
  EXPECT_EQ(lang.LineCount(), 7);
  EXPECT_EQ(lang.Lines(6), "{g}");
}

TEST_F(LangTest, LearnsOneLineForAnUnknownText) {
  ASSERT_TRUE(initSample());
  const QByteArray before = temp.bytes();
  lang.LangSel = 2;
  // Case, blanks and accents count: none of these is in the table.
  EXPECT_EQ(lang.Translate("hola"), "hola");
  EXPECT_EQ(lang.LineCount(), 6);
  EXPECT_EQ(lang.Lines(5), "{hola}");
  EXPECT_EQ(temp.bytes(), before + "{hola}\r\n");
  lang.Translate("Hola ");
  lang.Translate(u("Añadir --->"));
  EXPECT_EQ(temp.bytes(), before + "{hola}\r\n{Hola }\r\n{A\xf1" "adir --->}\r\n");
  // Once learned, a text is found and not learned again.
  EXPECT_EQ(lang.Translate("hola"), "hola");
  EXPECT_EQ(lang.LineCount(), 8);
  EXPECT_EQ(lang.Lines(8), "");  // the first free slot is empty
}

TEST_F(LangTest, LearningCompletesALastLineWithoutItsEnd) {
  temp.writeBytes("{Uno}{One}\r\n{Dos}{Two}");
  ASSERT_TRUE(lang.Init());
  EXPECT_EQ(lang.LineCount(), 2);
  lang.Translate("Tres");
  EXPECT_EQ(temp.bytes(), QByteArray("{Uno}{One}\r\n{Dos}{Two}\r\n{Tres}\r\n"));
}

TEST_F(LangTest, ReadsLineFeedsAndCarriageReturnsAloneAsLineEnds) {
  temp.writeBytes("{Uno}{One}\n{Dos}{Two}\r{Tres}{Three}\r\n\r\n");
  ASSERT_TRUE(lang.Init());
  EXPECT_EQ(lang.LineCount(), 4);  // the empty line counts, the last end adds none
  EXPECT_EQ(lang.GetString(2, 2), "Three");
  lang.LangSel = 2;
  EXPECT_EQ(lang.Translate("Dos"), "Two");
  lang.Translate("Cuatro");
  EXPECT_EQ(temp.bytes(), QByteArray("{Uno}{One}\r\n{Dos}{Two}\r\n{Tres}{Three}\r\n\r\n{Cuatro}\r\n"));
}

TEST_F(LangTest, SourceLanguageNeitherTranslatesNorLearns) {
  ASSERT_TRUE(initSample());
  const QByteArray before = temp.bytes();
  lang.LangSel = 1;
  EXPECT_EQ(lang.Translate("Hola"), "Hola");
  EXPECT_EQ(lang.Translate("Nuevo"), "Nuevo");
  EXPECT_EQ(lang.LineCount(), 5);
  EXPECT_EQ(temp.bytes(), before);
}

TEST_F(LangTest, LanguageZeroOrBelowShowsTheSourceAndStillLearns) {
  ASSERT_TRUE(initSample());
  for (int16_t sel : {int16_t(0), int16_t(-1)}) {
    lang.LangSel = sel;
    EXPECT_EQ(lang.Translate("Hola"), "Hola") << sel;
  }
  lang.LangSel = 0;
  EXPECT_EQ(lang.Translate("Nuevo"), "Nuevo");
  EXPECT_EQ(lang.LineCount(), 6);
  EXPECT_EQ(lang.Lines(5), "{Nuevo}");
}

TEST_F(LangTest, TheEmptyTextIsNeverLearnedNorTranslated) {
  // Even a line with an empty key does not give the empty text a meaning.
  ASSERT_TRUE(temp.init({"{a}{b}", "{}{x}"}));
  const QByteArray before = temp.bytes();
  lang.LangSel = 2;
  EXPECT_EQ(lang.Translate(""), "");
  EXPECT_EQ(lang.LineCount(), 2);
  EXPECT_EQ(temp.bytes(), before);
}

TEST_F(LangTest, AnEmptyFileLoadsWithNoLineAndLearnsIntoLineZero) {
  temp.writeBytes("");
  ASSERT_TRUE(lang.Init());
  EXPECT_EQ(lang.LineCount(), 0);
  lang.Translate("Primero");
  EXPECT_EQ(lang.GetLangName(1), "Primero");
  EXPECT_EQ(temp.bytes(), QByteArray("{Primero}\r\n"));
}

TEST_F(LangTest, WithoutAFileTranslationStaysOff) {
  EXPECT_FALSE(lang.Init());
  EXPECT_FALSE(lang.Loaded());
  lang.LangSel = 2;
  EXPECT_EQ(lang.Translate("Hola"), "Hola");
  EXPECT_FALSE(lang.AddNewEntry("Hola"));
  EXPECT_FALSE(lang.SaveLang());
  EXPECT_FALSE(QFileInfo::exists(temp.path()));
  // A folder of that name is no file either.
  QDir().mkpath(temp.path());
  EXPECT_FALSE(lang.Init());
}

// A text holding "}" can never match its learned line; a line break would
// split it in the file; a character outside the code page comes back as "?".
// Such texts are shown as they are and not learned, so the file is not
// rewritten (and does not grow) on every call.
TEST_F(LangTest, TextsWhoseLearnedLineCouldNeverMatchAreNotLearned) {
  ASSERT_TRUE(initSample());
  const QByteArray before = temp.bytes();
  lang.LangSel = 2;
  const QString texts[] = {"a}b", "}", "dos\nlineas", "dos\r\nlineas", u("\u4e2d")};
  for (const QString& t : texts) {
    EXPECT_EQ(lang.Translate(t), t);
    EXPECT_EQ(lang.Translate(t), t);
  }
  EXPECT_EQ(lang.LineCount(), 5);
  EXPECT_EQ(temp.bytes(), before);
  // A "{" is an ordinary character of the key: learned once, then found.
  lang.Translate("a{b");
  lang.Translate("a{b");
  EXPECT_EQ(lang.LineCount(), 6);
  EXPECT_EQ(temp.bytes(), before + "{a{b}\r\n");
}

TEST_F(LangTest, AFullTableLearnsNothingMoreAndKeepsTheFileWhole) {
  QStringList lines{u("{Español}{English}")};
  for (int i = 1; i < Lang::kSlots; ++i) lines << QStringLiteral("{t%1}{e%1}").arg(i);
  ASSERT_TRUE(temp.init(lines));
  EXPECT_EQ(lang.LineCount(), 401);
  const QByteArray before = temp.bytes();
  lang.LangSel = 2;
  EXPECT_EQ(lang.Translate("t400"), "e400");
  EXPECT_EQ(lang.Translate("nuevo"), "nuevo");
  EXPECT_FALSE(lang.AddNewEntry("nuevo"));
  EXPECT_EQ(lang.LineCount(), 401);
  EXPECT_EQ(temp.bytes(), before);
}

TEST_F(LangTest, AFileLongerThanTheTableTurnsTranslationOffAndIsNeverRewritten) {
  QStringList lines{u("{Español}{English}")};
  for (int i = 1; i <= Lang::kSlots; ++i) lines << QStringLiteral("{t%1}{e%1}").arg(i);
  temp.write(lines);
  const QByteArray before = temp.bytes();
  EXPECT_FALSE(lang.Init());
  EXPECT_FALSE(lang.Loaded());
  // The lines read stay: the dialog still offers the names.
  EXPECT_EQ(lang.GetLangName(2), "English");
  EXPECT_EQ(lang.Lines(400), "{t400}{e400}");
  lang.LangSel = 2;
  EXPECT_EQ(lang.Translate("t1"), "t1");
  EXPECT_EQ(lang.Translate("nuevo"), "nuevo");
  EXPECT_FALSE(lang.SaveLang());
  EXPECT_EQ(temp.bytes(), before);
}

TEST_F(LangTest, AnUnwritableFileKeepsTheLearnedLineInTheTable) {
  ASSERT_TRUE(initSample());
  lang.setFilePath(temp.folder() + "/missing/Lang.txt");
  lang.LangSel = 2;
  EXPECT_EQ(lang.Translate("Nuevo"), "Nuevo");
  EXPECT_EQ(lang.LineCount(), 6);
  EXPECT_EQ(lang.Lines(5), "{Nuevo}");
  EXPECT_EQ(lang.Translate("Nuevo"), "Nuevo");  // found now, not learned again
  EXPECT_EQ(lang.LineCount(), 6);
  EXPECT_FALSE(lang.SaveLang());
  EXPECT_FALSE(QFileInfo::exists(temp.folder() + "/missing"));
}

TEST_F(LangTest, AMissingIconLeavesTranslationOn) {
  ASSERT_FALSE(QFileInfo::exists(lang.iconPath()));
  ASSERT_TRUE(initSample());
  EXPECT_TRUE(lang.Loaded());
  lang.LangSel = 2;
  EXPECT_EQ(lang.Translate("Hola"), "Hello");
  // An icon file that is no picture does no harm either.
  QFile bad(lang.iconPath());
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("not a picture");
  bad.close();
  EXPECT_TRUE(lang.Init());
  seam.modalHandlers.push_back([](QDialog& d) {
    EXPECT_TRUE(d.windowIcon().isNull());
    return int(QDialog::Rejected);
  });
  EXPECT_TRUE(lang.AskUser());
}

TEST_F(LangTest, TheDialogCarriesTheIconAndFixedCaptions) {
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(lang.iconPath(), "ICO"));
  ASSERT_TRUE(initSample());
  const QByteArray before = temp.bytes();
  lang.LangSel = 2;
  seam.modalHandlers.push_back([](QDialog& d) {
    EXPECT_FALSE(d.windowIcon().isNull());
    EXPECT_EQ(d.windowTitle(), "Select Language");
    auto* combo = d.findChild<QComboBox*>("ComboLang");
    EXPECT_TRUE(combo && combo->isEditable());
    auto* ok = d.findChild<QPushButton*>("CommandOk");
    auto* cancel = d.findChild<QPushButton*>("CommandCancel");
    EXPECT_TRUE(ok && ok->text() == "OK");
    EXPECT_TRUE(cancel && cancel->text() == "Cancel");
    if (combo) {
      EXPECT_EQ(combo->count(), 3);
      EXPECT_EQ(combo->currentIndex(), 0);
    }
    if (cancel) cancel->click();
    return d.result();
  });
  EXPECT_TRUE(lang.AskUser());
  EXPECT_EQ(seam.modalTitles, std::vector<QString>{"Select Language"});
  EXPECT_EQ(lang.LangSel, 2);          // Cancel keeps the language
  EXPECT_EQ(temp.bytes(), before);     // its captions are not learned
}

// Drives the language dialog: selects entry `index` (or types `text` when it
// is not empty) and clicks OK.
std::function<int(QDialog&)> choose(int index, QString text = QString()) {
  return [index, text](QDialog& d) {
    auto* combo = d.findChild<QComboBox*>("ComboLang");
    auto* ok = d.findChild<QPushButton*>("CommandOk");
    if (!combo || !ok) {
      ADD_FAILURE() << "language dialog without its controls";
      return int(QDialog::Rejected);
    }
    combo->setCurrentIndex(index);
    if (!text.isNull()) combo->lineEdit()->setText(text);
    ok->click();
    return d.result();
  };
}

TEST_F(LangTest, TheDialogSetsTheNumberOfTheChosenLanguage) {
  ASSERT_TRUE(initSample());
  struct Case { int entry; const char* typed; int16_t langSel; };
  const Case cases[] = {
      {0, nullptr, 1},        {1, nullptr, 2},      {2, nullptr, 3},
      {0, "Klingon", 0},      // a typed name that is not listed
      {0, "English", 2},      // a typed name that is listed
      {0, "english", 0},
  };
  for (const auto& c : cases) {
    lang.LangSel = 7;
    seam.modalHandlers.push_back(choose(c.entry, c.typed ? u(c.typed) : QString()));
    EXPECT_TRUE(lang.AskUser());
    EXPECT_EQ(lang.LangSel, c.langSel) << c.entry << " " << (c.typed ? c.typed : "");
  }
}

TEST_F(LangTest, NamesWithAGapKeepTheirLanguageNumbers) {
  ASSERT_TRUE(temp.init({u("{Español}{}{English}"), "{Hola}{Hallo}{Hello}"}));
  QStringList listed;
  seam.modalHandlers.push_back([&listed](QDialog& d) {
    auto* combo = d.findChild<QComboBox*>("ComboLang");
    for (int i = 0; combo && i < combo->count(); ++i) listed << combo->itemText(i);
    return choose(1)(d);
  });
  EXPECT_TRUE(lang.AskUser());
  EXPECT_EQ(listed, QStringList({u("Español"), "English"}));
  EXPECT_EQ(lang.LangSel, 3);
  EXPECT_EQ(lang.Translate("Hola"), "Hello");
}

TEST_F(LangTest, ClosingTheDialogKeepsTheLanguage) {
  ASSERT_TRUE(initSample());
  lang.LangSel = 2;
  seam.modalHandlers.push_back([](QDialog& d) {
    d.reject();  // the close box
    return d.result();
  });
  EXPECT_TRUE(lang.AskUser());
  EXPECT_EQ(lang.LangSel, 2);
}

TEST_F(LangTest, WithoutLanguageNamesTheQuestionIsSkipped) {
  // No file, and an empty line 0: nothing to list, no dialog (an unscripted
  // one would fail this test), the language kept.
  EXPECT_FALSE(lang.Init());
  lang.LangSel = 0;
  EXPECT_FALSE(lang.AskUser());
  ASSERT_TRUE(temp.init({"", "{Hola}{Hello}"}));
  lang.LangSel = 2;
  EXPECT_FALSE(lang.AskUser());
  EXPECT_EQ(lang.LangSel, 2);
  EXPECT_TRUE(seam.modalTitles.empty());
}

TEST(LanguageFromSetting, ReadsTheStoredNumber) {
  struct Case { const char* stored; int16_t lang; };
  const Case cases[] = {
      {"2", 2},      {" 2", 2},     {"", 0},        {"abc", 0},   {"-1", -1},
      {"2.5", 2},    {"3.5", 4},    {"32767", 32767}, {"32768", 0}, {"-32769", 0},
      {"40000", 0},  {"1e400", 0},  {"&H7FFF", 32767}, {"2abc", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(languageFromSetting(c.stored), c.lang) << c.stored;
}

TEST(ShippedLangFile, NamesTheLanguagesAndGivesEnglishTexts) {
  test::TempLang temp;
  ASSERT_TRUE(temp.initShipped());
  const QByteArray bytes = temp.bytes();
  EXPECT_TRUE(bytes.startsWith("{Espa\xf1ol}{English}\r\n"));
  EXPECT_TRUE(bytes.endsWith("\r\n"));
  EXPECT_FALSE(bytes.endsWith("\r\n\r\n"));
  EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
  Lang& lang = Lang::instance();
  EXPECT_LT(lang.LineCount(), Lang::kSlots);
  QStringList keys;
  for (int i = 1; i < lang.LineCount(); ++i) {
    EXPECT_FALSE(lang.GetString(1, i).isEmpty()) << i;
    EXPECT_FALSE(lang.GetString(2, i).isEmpty()) << i;
    keys << lang.GetString(1, i);
  }
  keys.removeDuplicates();
  EXPECT_EQ(keys.size(), lang.LineCount() - 1);
  lang.LangSel = 2;
  struct Case { const char* source; const char* english; };
  const Case cases[] = {
      {"Temporizadores", "Timers"},     {"Fallo red", "Mains failure"},
      {"Ejecutar macro", "Run macro"},  {"Registrar sonda", "Log probe"},
      {"Añadir --->", "Add --->"},      {" acciones", " actions"},
      {"Clave de acceso", "Access key"},
      {"La clave de acceso debe ser numerica", "The access key must be numeric"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(lang.Translate(QString::fromUtf8(c.source)), QString::fromUtf8(c.english)) << c.source;
  EXPECT_EQ(temp.bytes(), bytes);  // all of them were there
}

// A pipe, folder, socket or device named "Lang.txt" must not stop the
// start-up, nor a huge file fill the memory: the table stays off, as for a
// table that cannot be read.
TEST_F(LangTest, OnlyAPlainTableWithinItsCapIsRead) {
  test::SpecialFiles special(QStringLiteral("Lang.txt"));
  const QByteArray names = "{Espa\xf1ol}{English}\r\n";
  const QByteArray atCap = names + "{" + QByteArray(int(Lang::kMaxFileBytes) - names.size() - 4, 'x') + "}\r\n";
  temp.writeBytes(atCap + "x");
  QStringList refused = special.all();
  refused << temp.path();
  for (const QString& p : refused) {
    lang.setFilePath(p);
    EXPECT_FALSE(lang.Init()) << p.toStdString();
    EXPECT_FALSE(lang.Loaded());
    lang.LangSel = 2;
    EXPECT_EQ(lang.Translate("Hola"), "Hola");
  }
  EXPECT_EQ(temp.bytes().size(), atCap.size() + 1);  // nothing learned into it
  temp.writeBytes(atCap);
  lang.setFilePath(temp.path());
  EXPECT_TRUE(lang.Init());
  EXPECT_EQ(lang.LineCount(), 2);
}

// The shell's own texts (tree, action-list editor, password prompt, file
// commands) are all in the shipped table: none is learned at run time.
TEST(ShippedLangFile, HoldsEveryTextOfTheShell) {
  test::TempLang temp;
  test::ScriptedDialogs seam;
  ASSERT_TRUE(temp.initShipped());
  const QByteArray bytes = temp.bytes();
  Lang& lang = Lang::instance();
  lang.LangSel = 2;
  EditionProfile profile = EditionProfile::ThisEdition();
  profile.AnalogCount = 1;
  profile.ModbusCount = 1;
  BuildNodeTable(profile);
  ConfigFileCommands::fileFilter();
  T(QStringLiteral("No es un archivo de configuracion valido"));
  T(QStringLiteral("No se pudo guardar el archivo de configuracion"));
  ActionList buffer = {1, 2, 3, 4, 5, 6, 7, 8, 0};
  ActEdit editor(buffer, profile);
  editor.RefList->setCurrentRow(0);
  editor.AddButton->click();  // the ninth: refused with its message
  QString key;
  PWForm prompt(key, profile);
  prompt.Aceptar->click();  // empty: the warning
  EXPECT_EQ(seam.messages.size(), 2u);
  EXPECT_EQ(temp.bytes(), bytes);
}

}  // namespace
}  // namespace talvo
