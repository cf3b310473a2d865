// The main window's whole-file commands over the real page registry.
#include <gtest/gtest.h>

#include "shell/config_file.h"
#include "shell/main_fixture.h"
#include "support/file_bytes.h"

namespace talvo::test {
namespace {

// RestoreConf and SaveConf take their file from the path set by SetConfigFilePath, not from an
// argument.
class MainFilesTest : public MainFixture {
 protected:
  // The path is set through a free function and outlives the fixture, so it is emptied here before
  // the next test starts.
  ~MainFilesTest() override { SetConfigFilePath(QString()); }
};

TEST_F(MainFilesTest, SaveWritesTheHeaderAndOpenAcceptsIt) {
  storeNormalSettings();
  Main& m = start();
  const QString file = cwd_.filePath(QStringLiteral("unit.zkr"));
  SetConfigFilePath(file);
  ASSERT_TRUE(m.SaveConf());
  EXPECT_TRUE(fileBytes(file).startsWith("[General]\r\nVERSION=KTV640\r\n"));
  // A refused file would have opened a message, so the empty list below confirms the acceptance.
  EXPECT_TRUE(m.RestoreConf());
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(MainFilesTest, OpenRefusesAFileOfAnotherEdition) {
  storeNormalSettings();
  Main& m = start();
  const QString file = cwd_.filePath(QStringLiteral("other.zkr"));
  // The version differs from the saved one only in letter case, so the comparison must be case
  // sensitive.
  putFileBytes(file, "[General]\r\nVERSION=ktv640\r\n");
  SetConfigFilePath(file);
  EXPECT_FALSE(m.RestoreConf());
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text, "No es un archivo de configuracion valido");
  EXPECT_EQ(dialogs_.messages[0].title, "KTV640");
}

}  // namespace
}  // namespace talvo::test
