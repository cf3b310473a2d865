#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/codec.h"
#include "platform/ini.h"
#include "support/file_bytes.h"
#include "support/special_files.h"

namespace talvo {
namespace {

QByteArray bytesOf(const char* text) { return QByteArray(text); }

// A file as another program or a hand edit may leave it.
const char kForeign[] =
    "; written by hand\r\n"
    "stray=before any section\r\n"
    "[General]\r\n"
    "VERSION= KTV640\r\n"
    "Nombre = \"  Pozo 3  \"\r\n"
    "\r\n"
    "[Otro Programa]\r\n"
    "Clave=valor\r\n"
    "; KEY=commented out\r\n"
    "line without equals\r\n"
    "[CAUDAL 0]\n"
    "NOMBRE=agua\n"
    "UNIDAD=m3\n"
    "\n"
    "[Ultima]\r\n"
    "x=1";

TEST(IniDocument, SerialisesAnyFileByteForByte) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(char(b));
  for (const QByteArray& bytes :
       {bytesOf(kForeign), all, QByteArray(), QByteArray("\r\n\r\n"), QByteArray("[a]\r")}) {
    EXPECT_EQ(IniDocument::parse(bytes).serialise(), bytes);
  }
}

TEST(IniDocument, ReadsValuesAsTheProfileCallDoes) {
  const QString longValue(300, u'x');
  const IniDocument doc = IniDocument::parse(
      bytesOf(kForeign) + "\r\n[Valores]\r\n"
      "eq=a=b;c\r\n"
      "semi=; not a comment\r\n"
      "padded=\t  7  \t\r\n"
      "sq='quoted'\r\n"
      "half=\"open\r\n"
      "inner=\"a\" and \"b\"\r\n"
      "empty=\r\n"
      "dup=first\r\n"
      "DUP=second\r\n"
      "long=" + toAnsi(longValue) + "\r\n"
      "quotedlong=\"" + toAnsi(longValue) + "\"\r\n"
      "ansi=caf\xe9 \x80\r\n");
  struct Case { const char* section; const char* key; QString value; };
  const Case cases[] = {
      {"General", "VERSION", "KTV640"},
      {"GENERAL", "version", "KTV640"},
      {" general ", " Version ", "KTV640"},
      {"general", "NOMBRE", "  Pozo 3  "},
      {"otro programa", "clave", "valor"},
      {"caudal 0", "unidad", "m3"},
      {"ultima", "X", "1"},
      {"Valores", "eq", "a=b;c"},
      {"Valores", "semi", "; not a comment"},
      {"Valores", "padded", "7"},
      {"Valores", "sq", "quoted"},
      {"Valores", "half", "\"open"},
      {"Valores", "inner", "a\" and \"b"},
      {"Valores", "empty", ""},
      {"Valores", "dup", "first"},
      {"Valores", "long", longValue.left(254)},
      {"Valores", "quotedlong", longValue.left(254)},
      {"Valores", "ansi", QString::fromUtf8("café €")},
      // Missing section or key, a commented key, a key before any section
      // and a line without "=" all read as "".
      {"Nada", "VERSION", ""},
      {"General", "Nada", ""},
      {"Otro Programa", "; KEY", ""},
      {"Otro Programa", "KEY", ""},
      {"", "stray", ""},
      {"Otro Programa", "line without equals", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(doc.value(c.section, c.key), c.value) << c.section << " / " << c.key;
  EXPECT_TRUE(doc.contains("valores", "EMPTY"));
  EXPECT_FALSE(doc.contains("valores", "nothing"));
}

TEST(IniDocument, UpdatesInPlaceAndKeepsEveryOtherLine) {
  IniDocument doc = IniDocument::parse(bytesOf(kForeign));
  doc.setValue("GENERAL", "version", "KTV640");   // the file's spelling stays
  doc.setValue("caudal 0", "Nombre", "rio");      // LF lines keep their ending
  doc.setValue("general", "nombre", "");          // empty stays as "KEY="
  EXPECT_TRUE(doc.modified());
  EXPECT_EQ(doc.serialise(),
            "; written by hand\r\n"
            "stray=before any section\r\n"
            "[General]\r\n"
            "VERSION=KTV640\r\n"
            "Nombre =\r\n"
            "\r\n"
            "[Otro Programa]\r\n"
            "Clave=valor\r\n"
            "; KEY=commented out\r\n"
            "line without equals\r\n"
            "[CAUDAL 0]\n"
            "NOMBRE=rio\n"
            "UNIDAD=m3\n"
            "\n"
            "[Ultima]\r\n"
            "x=1");
  EXPECT_EQ(doc.value("General", "Nombre"), "");
}

TEST(IniDocument, AppendsNewKeysToTheirSectionAndNewSectionsAtTheEnd) {
  IniDocument doc = IniDocument::parse(bytesOf(kForeign));
  doc.setValue("general", "TLF 0", "600");          // after the last key, before the blank
  doc.setValue("Otro Programa", "Nueva", "1");      // after its last key, before the comment
  doc.setValue("Ultima", "y", "2");                 // a last line without an ending gets one
  doc.setValue("DIGITAL 0", "NOMBRE", "puerta");    // a new section at the end
  doc.setValue("digital 0", "NC", "False");
  EXPECT_EQ(doc.serialise(),
            "; written by hand\r\n"
            "stray=before any section\r\n"
            "[General]\r\n"
            "VERSION= KTV640\r\n"
            "Nombre = \"  Pozo 3  \"\r\n"
            "TLF 0=600\r\n"
            "\r\n"
            "[Otro Programa]\r\n"
            "Clave=valor\r\n"
            "Nueva=1\r\n"
            "; KEY=commented out\r\n"
            "line without equals\r\n"
            "[CAUDAL 0]\n"
            "NOMBRE=agua\n"
            "UNIDAD=m3\n"
            "\n"
            "[Ultima]\r\n"
            "x=1\r\n"
            "y=2\r\n"
            "[DIGITAL 0]\r\n"
            "NOMBRE=puerta\r\n"
            "NC=False\r\n");
}

TEST(IniDocument, WritesEachLineBreakInsideAValueAsABlank) {
  IniDocument doc;
  doc.setValue("MACROS", "LINE( 0)", "uno\r\ndos\nC:\\tres\r");
  doc.setValue("MACROS", "LINE( 1)", "x");
  EXPECT_EQ(doc.serialise(), "[MACROS]\r\nLINE( 0)=\"uno  dos C:\\tres \"\r\nLINE( 1)=x\r\n");
  EXPECT_EQ(doc.value("macros", "line( 0)"), "uno  dos C:\\tres ");
}

// Whatever a page stores comes back the same through a save and an open:
// blanks at either end and enclosing quotes are kept inside one pair of
// double quotes; every other value is written as it is.
TEST(IniDocument, EveryValueReadsBackAsItWasSet) {
  const struct {
    const char* value;
    const char* line;
  } cases[] = {
      {" restaurada", "K=\" restaurada\""},
      {"clave ", "K=\"clave \""},
      {"\tuno\t", "K=\"\tuno\t\""},
      {"\"entre comillas\"", "K=\"\"entre comillas\"\""},
      {"'simples'", "K=\"'simples'\""},
      {"\"", "K=\""},
      {"\"abierta", "K=\"abierta"},
      {"a \"b\" c", "K=a \"b\" c"},
      {"'x\"", "K='x\""},
      {"", "K="},
      {" ", "K=\" \""},
      {"Alta presion", "K=Alta presion"},
      // Numbers keep their number-text form.
      {" 5", "K= 5"},
      {" .25", "K= .25"},
      {" 1.234568E+07", "K= 1.234568E+07"},
      {"-3", "K=-3"},
      {" 5 ", "K=\" 5 \""},
      {" 5a", "K=\" 5a\""},
  };
  for (const auto& c : cases) {
    IniDocument doc;
    doc.setValue("S", "K", QString::fromUtf8(c.value));
    EXPECT_EQ(doc.serialise(), QByteArray("[S]\r\n") + c.line + "\r\n") << c.value;
    const QString back = IniDocument::parse(doc.serialise()).value("S", "K");
    EXPECT_EQ(back.trimmed(), QString::fromUtf8(c.value).trimmed()) << c.value;
    if (c.line[2] == '"') {
      EXPECT_EQ(back, QString::fromUtf8(c.value)) << c.value;
    }
  }
}

TEST(IniDocument, UnchangedValueIsNoChange) {
  IniDocument doc = IniDocument::parse("[A]\r\nk=v\r\n");
  doc.setValue("a", "K", "v");
  EXPECT_FALSE(doc.modified());
}

TEST(IniDocument, DuplicateSectionsAreSearchedInOrder) {
  IniDocument doc = IniDocument::parse("[A]\r\na=1\r\n[B]\r\n[a]\r\nb=2\r\n");
  // Only the first section of a name is read and written, as the profile
  // calls do: a key of the second one is never seen.
  EXPECT_EQ(doc.value("A", "b"), "");
  doc.setValue("A", "b", "3");
  doc.setValue("A", "c", "4");
  EXPECT_EQ(doc.serialise(), "[A]\r\na=1\r\nb=3\r\nc=4\r\n[B]\r\n[a]\r\nb=2\r\n");
}

// Where a hand-edited or foreign file could be read two ways, the reading of
// the Windows profile calls.
TEST(IniDocument, ReadsOddFilesAsTheProfileCallsDo) {
  struct Case {
    QByteArray file;
    const char* section;
    const char* key;
    QByteArray value;  // Windows-1252
  };
  const Case cases[] = {
      // A lone CR ends a line.
      {"[A]\rk=v\rj=w\r", "A", "k", "v"},
      {"[A]\rk=v\rj=w\r", "A", "j", "w"},
      {"[A]\r\nk=v\rj=w\n", "A", "j", "w"},
      // A value ends at a NUL.
      {QByteArray("[A]\r\nk=ab\0cd\r\n", 14), "A", "k", "ab"},
      {QByteArray("[A]\r\nk=\0x\r\n", 12), "A", "k", ""},
      // 0x09 to 0x0D, 0x1A and the blank are trimmed from both ends of a
      // value and of a name.
      {"[A]\r\nk=\x0b v w\x1a\x0c\r\n", "A", "k", "v w"},
      {"[A]\r\n\x1a k \x0b=1\r\n", "A", "k", "1"},
      {"\x0c[A]\x1a\r\nk=1\r\n", "A", "k", "1"},
      {"[A]\r\nk=\"\x1a\"\r\n", "A", "k", "\x1a"},
      // A header needs its "]"; the name runs to the last "]".
      {"[A]\r\n[B=1\r\n", "A", "[B", "1"},
      {"[A]\r\n[B=1\r\n", "B", "[B", ""},
      {"[A]x]\r\nk=1\r\n", "A]x", "k", "1"},
      {"[A]x]\r\nk=1\r\n", "A", "k", ""},
      // Of two sections of one name, in any letter case, the first.
      {"[A]\r\nk=1\r\n[a]\r\nk=2\r\nj=3\r\n", "A", "k", "1"},
      {"[A]\r\nk=1\r\n[a]\r\nk=2\r\nj=3\r\n", "a", "j", ""},
  };
  for (const Case& c : cases) {
    const IniDocument doc = IniDocument::parse(c.file);
    EXPECT_EQ(doc.value(c.section, c.key), fromAnsi(c.value))
        << c.file.toPercentEncoding().toStdString() << " " << c.section << "/" << c.key;
    EXPECT_EQ(doc.serialise(), c.file);
  }
}

TEST(IniDocument, QuotesAValueWithAnyTrimmedCharacterAtAnEndAndStopsItAtANul) {
  const struct {
    QString value;
    QByteArray line;
  } cases[] = {
      {QStringLiteral("v\x1a"), "k=\"v\x1a\""},
      {QStringLiteral("\x0bv"), "k=\"\x0bv\""},
      {QStringLiteral("v\x0c"), "k=\"v\x0c\""},
      {QStringLiteral("a\x0b\x1a" "b"), "k=a\x0b\x1a" "b"},
      {QString::fromLatin1(" \0x", 3), "k=\" \""},
      {QString::fromLatin1("ab\0 cd", 6), "k=ab"},
  };
  for (const auto& c : cases) {
    IniDocument doc;
    doc.setValue("A", "k", c.value);
    EXPECT_EQ(doc.serialise(), "[A]\r\n" + c.line + "\r\n") << c.line.toStdString();
    const QString set = c.value.left(c.value.indexOf(QChar(0)));
    EXPECT_EQ(IniDocument::parse(doc.serialise()).value("A", "k"), set) << c.line.toStdString();
  }
}

class IniFileTest : public testing::Test {
 protected:
  QString path(const QString& name) const { return dir_.filePath(name); }
  static QByteArray contents(const QString& p) { return test::fileBytes(p); }
  static void put(const QString& p, const QByteArray& bytes) {
    ASSERT_TRUE(test::putFileBytes(p, bytes));
  }
  QTemporaryDir dir_;
};

TEST_F(IniFileTest, EachKeyReadsAndRewritesTheFile) {
  const QString p = path("a.zkr");
  EXPECT_EQ(readProfileString(p, "General", "VERSION"), "");  // no file yet
  EXPECT_TRUE(writeProfileString(p, "General", "VERSION", "KTV640"));
  EXPECT_EQ(contents(p), "[General]\r\nVERSION=KTV640\r\n");
  EXPECT_TRUE(writeProfileString(p, "GENERAL", "NOMBRE", ""));
  EXPECT_EQ(contents(p), "[General]\r\nVERSION=KTV640\r\nNOMBRE=\r\n");
  EXPECT_EQ(readProfileString(p, "general", "version"), "KTV640");
}

TEST_F(IniFileTest, ARefusedWriteReportsAndLeavesTheFile) {
  QString error;
  // A folder that does not exist, and a path under a file (root cannot
  // write there either).
  put(path("plain"), "[A]\r\nk=v\r\n");
  for (const QString& p : {path("missing/a.zkr"), path("plain/a.zkr")}) {
    error.clear();
    EXPECT_FALSE(writeProfileString(p, "A", "k", "w", &error)) << p.toStdString();
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(p));
  }
  EXPECT_EQ(contents(path("plain")), "[A]\r\nk=v\r\n");
  // A folder where the file should be cannot be read, so it is not replaced.
  QDir(dir_.path()).mkdir("folder.zkr");
  IniDocument scratch;
  EXPECT_EQ(loadIni(path("folder.zkr"), scratch), IniLoad::NotPlain);
  EXPECT_FALSE(writeProfileString(path("folder.zkr"), "A", "k", "w"));
  EXPECT_TRUE(QFileInfo(path("folder.zkr")).isDir());
  EXPECT_EQ(readProfileString(path("folder.zkr"), "A", "k"), "");
}

TEST_F(IniFileTest, OnlyAPlainFileWithinTheCapsIsRead) {
  test::SpecialFiles special;
  IniDocument doc;
  for (const QString& p : special.all()) {
    EXPECT_EQ(loadIni(p, doc), IniLoad::NotPlain) << p.toStdString();
    EXPECT_FALSE(writeProfileString(p, "A", "k", "v")) << p.toStdString();
    EXPECT_EQ(readProfileString(p, "A", "k"), "");
  }
  EXPECT_TRUE(QFileInfo(special.pipe()).exists());
  // 16 MB (a sparse file: it takes no room) and one byte more.
  const QString big = path("big.zkr");
  {
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(IniDocument::kMaxFileBytes));
  }
  EXPECT_EQ(loadIni(big, doc), IniLoad::Ok);
  {
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.resize(IniDocument::kMaxFileBytes + 1));
  }
  EXPECT_EQ(loadIni(big, doc), IniLoad::TooLarge);
  EXPECT_FALSE(writeProfileString(big, "A", "k", "v"));
  EXPECT_EQ(QFileInfo(big).size(), IniDocument::kMaxFileBytes + 1);
  // A million lines are read; one more is refused (LF, CR LF and lone CR
  // lines count alike, and so does a last line without an end).
  const QByteArray header = "[General]\r\nVERSION=KTV640\r\n";
  for (const auto& [tail, load] :
       {std::pair{QByteArray(1'000'000 - 3, '\n') + "x", IniLoad::Ok},
        std::pair{QByteArray(1'000'000 - 2, '\r') + "x", IniLoad::TooLarge},
        std::pair{QByteArray(1'000'000 - 1, '\n'), IniLoad::TooLarge}}) {
    put(path("lines.zkr"), header + tail);
    EXPECT_EQ(loadIni(path("lines.zkr"), doc), load) << tail.size();
  }
}

TEST_F(IniFileTest, ASaveOntoAFileWithAByteOrderMarkIsRefusedNamingItsEncoding) {
  const struct {
    QByteArray file;
    const char* encoding;
  } cases[] = {
      {"\xEF\xBB\xBF[General]\r\nVERSION=KTV640\r\n", "UTF-8"},
      {QByteArray("\xFF\xFE[\0G\0]\0\r\0\n\0", 12), "UTF-16 LE"},
      {QByteArray("\xFE\xFF\0[\0G\0]\0\r\0\n", 12), "UTF-16 BE"},
  };
  for (const auto& c : cases) {
    const QString p = path("bom.zkr");
    put(p, c.file);
    IniDocument doc;
    ASSERT_EQ(loadIni(p, doc), IniLoad::Ok);
    EXPECT_EQ(doc.encoding(), c.encoding);
    doc.setValue("General", "NOMBRE", "x");
    QString error;
    EXPECT_FALSE(saveIni(p, doc, &error));
    EXPECT_TRUE(error.contains(c.encoding)) << error.toStdString();
    error.clear();
    EXPECT_FALSE(writeProfileString(p, "General", "NOMBRE", "x", &error));
    EXPECT_TRUE(error.contains(c.encoding)) << error.toStdString();
    EXPECT_EQ(contents(p), c.file);
  }
}

}  // namespace
}  // namespace talvo
