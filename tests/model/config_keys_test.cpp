// The key access of the records' file sections: one key per call on disk, or
// within a batch on one document parsed once and written once.
#include "model/config_keys.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "model/config_folder.h"

namespace talvo {
namespace {

using ConfigKeysTest = test::ConfigFolderTest;

// True is stored as -1, and 1 is not taken for it: it writes as "False". Reading is as strict,
// since letter case and a leading space both matter.
TEST(BooleanText, OnlyMinusOneAndExactlyTrue) {
  EXPECT_EQ(BoolToText(-1), "True");
  for (int16_t b : {0, 1, -2, 32767}) EXPECT_EQ(BoolToText(b), "False") << b;
  EXPECT_EQ(TextToBool("True"), -1);
  for (const char* s : {"true", "TRUE", "-1", "1", "", " True"}) EXPECT_EQ(TextToBool(s), 0) << s;
}

// Each target starts at 7, a value no row expects, so a reader that returns false must also have
// left its target alone. Asking for section "s" finds "[S]", as the lookup ignores case.
TEST_F(ConfigKeysTest, FieldReadersSkipWhatDoesNotFit) {
  put(path("f.zkr"),
      "[S]\r\nsmall= 12\r\nhalf=2.5\r\nbig=99999\r\nneg=-1\r\nhuge=1e40\r\n"
      "hex=&HFF\r\nbool=True\r\n");
  SetConfigFilePath(path("f.zkr"));
  struct Case {
    const char* key;
    bool i16, i32, byte, single;
    double value;
  };
  // 99999 is too large for 16 bits and for a byte, -1 is outside a byte, and 1e40 is beyond even a
  // float. A missing key counts as a fitting 0, so it returns true and overwrites the 7.
  const Case cases[] = {
      {"small", true, true, true, true, 12},    {"half", true, true, true, true, 2},
      {"big", false, true, false, true, 99999}, {"neg", true, true, false, true, -1},
      {"huge", false, false, false, false, 0},  {"hex", true, true, true, true, 255},
      {"missing", true, true, true, true, 0},
  };
  for (const Case& c : cases) {
    int16_t a = 7;
    int32_t b = 7;
    uint8_t d = 7;
    float e = 7;
    EXPECT_EQ(readInt16("s", c.key, a), c.i16) << c.key;
    EXPECT_EQ(readInt32("s", c.key, b), c.i32) << c.key;
    EXPECT_EQ(readByte("s", c.key, d), c.byte) << c.key;
    EXPECT_EQ(readSingle("s", c.key, e), c.single) << c.key;
    // The cast is evaluated only in rows where the value fits; converting a double such as 1e40 to
    // an integer type that cannot hold it is undefined.
    EXPECT_EQ(a, c.i16 ? int16_t(c.value) : 7) << c.key;
    EXPECT_EQ(b, c.i32 ? int32_t(c.value) : 7) << c.key;
    EXPECT_EQ(d, c.byte ? uint8_t(c.value) : 7) << c.key;
    // The integer readers round 2.5 to the even 2, but the float reader keeps the fraction, so
    // this row needs its own expected value.
    const float single = c.key == std::string("half") ? 2.5f : float(c.value);
    EXPECT_EQ(e, c.single ? single : 7) << c.key;
  }
  int16_t flag = 0;
  readBool("S", "bool", flag);
  EXPECT_EQ(flag, -1);
  // The flag holds -1 from the line before, so this shows that text other than "True" writes 0 and
  // does not skip the field.
  readBool("S", "small", flag);
  EXPECT_EQ(flag, 0);
}

TEST_F(ConfigKeysTest, OneKeyOutsideABatchGoesStraightToDisk) {
  SetConfigFilePath(path("k.zkr"));
  WriteIni("GENERAL", "NOMBRE", "");
  EXPECT_EQ(contents(path("k.zkr")), "[GENERAL]\r\nNOMBRE=\r\n");
  // Section and key match whatever their case, and the spelling already in the file is kept.
  EXPECT_TRUE(IniWriteString("General", "nombre", "Pozo", path("k.zkr")));
  EXPECT_EQ(contents(path("k.zkr")), "[GENERAL]\r\nNOMBRE=Pozo\r\n");
  EXPECT_EQ(ReadIni("general", "NOMBRE"), "Pozo");
  EXPECT_EQ(IniReadString("general", "NOMBRE", path("other.zkr")), "");
  // The folder "missing" does not exist, so the write reports failure.
  EXPECT_FALSE(IniWriteString("A", "k", "v", path("missing/k.zkr")));
}

TEST_F(ConfigKeysTest, ABatchParsesOnceAndWritesOnceAtItsEnd) {
  const QString p = path("b.zkr");
  put(p, "[A]\r\nk=old\r\n");
  {
    IniBatch batch(p);
    IniWriteString("a", "K", "new", p);
    // The batch must recognise its file under another spelling of the path; otherwise this key
    // would go to disk at once and the check below would fail.
    IniWriteString("B", "x", "1", QDir(dir_.path()).filePath("./b.zkr"));  // same file
    EXPECT_EQ(IniReadString("A", "k", p), "new");
    EXPECT_EQ(contents(p), "[A]\r\nk=old\r\n");  // nothing on disk yet
    {
      IniBatch inner(p);  // joins
      IniWriteString("B", "y", "2", p);
      // The inner commit succeeds without writing, because the outer batch owns the document.
      EXPECT_TRUE(inner.commit());
    }
    EXPECT_EQ(contents(p), "[A]\r\nk=old\r\n");
    EXPECT_TRUE(batch.commit());
    EXPECT_EQ(contents(p), "[A]\r\nk=new\r\n[B]\r\nx=1\r\ny=2\r\n");
    // After the commit every key goes to disk again.
    IniWriteString("B", "y", "3", p);
    EXPECT_EQ(contents(p), "[A]\r\nk=new\r\n[B]\r\nx=1\r\ny=3\r\n");
  }
  // A batch that only reads writes nothing.
  const QDateTime before = QFileInfo(p).lastModified();
  {
    IniBatch batch(p);
    EXPECT_EQ(IniReadString("B", "x", p), "1");
    EXPECT_TRUE(batch.commit());
  }
  EXPECT_EQ(QFileInfo(p).lastModified(), before);
  // A file that is there but cannot be read is never replaced.
  QDir(dir_.path()).mkdir("dir.zkr");
  // A folder bearing the file's name is there but cannot be opened as a file, so the commit must
  // fail, give an error text and leave the folder in place.
  IniBatch batch(path("dir.zkr"));
  IniWriteString("A", "k", "v", path("dir.zkr"));
  QString error;
  EXPECT_FALSE(batch.commit(&error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(QFileInfo(path("dir.zkr")).isDir());
}

}  // namespace
}  // namespace talvo
