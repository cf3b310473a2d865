// The per-user settings store under test lives in a temporary folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "platform/settings.h"
#include "support/qt_print.h"
#include "support/temp_settings.h"

namespace talvo {
namespace {

QString userStoreFile() {
  return QDir::homePath() + QStringLiteral("/.config/Vardelc/settings.ini");
}

TEST(SettingsStore, UnderTestWritesOnlyIntoItsTemporaryFolder) {
  const QFileInfo userBefore(userStoreFile());
  const bool existed = userBefore.exists();
  const QDateTime modified = userBefore.lastModified();
  QString folder;
  {
    test::TempSettings temp;
    folder = temp.folder();
    EXPECT_TRUE(SettingsStore::filePath().startsWith(folder + u'/'));
    SettingsStore::set("KTV640", "Idioma", " 2");
    SettingsStore::set("KTV640", "ComPort", "1");
    EXPECT_TRUE(QFile::exists(SettingsStore::filePath()));
    const QStringList written = QDir(folder).entryList(QDir::Files);
    EXPECT_EQ(written, QStringList{"settings.ini"});
  }
  EXPECT_FALSE(SettingsStore::filePath().startsWith(folder));
  const QFileInfo userAfter(userStoreFile());
  EXPECT_EQ(userAfter.exists(), existed);
  if (existed) {
    EXPECT_EQ(userAfter.lastModified(), modified);
  }
}

TEST(SettingsStore, OutsideATemporaryFolderTestsStillStayOutOfTheUsersConfig) {
  // The suite runs with the standard paths in test mode.
  EXPECT_FALSE(SettingsStore::filePath().startsWith(QDir::homePath() + "/.config/"));
}

TEST(SettingsStore, KeepsTheExactTextAndReadsMissingEntriesAsEmpty) {
  test::TempSettings temp;
  EXPECT_EQ(SettingsStore::get("KTV640", "Idioma"), "");
  struct Case { const char* key; const char* value; };
  const Case cases[] = {
      {"Idioma", " 2"}, {"ComPort", " 12"}, {"Blanks", " 2 "}, {"Empty", ""},
      {"Signed", "-1"}, {"Odd", "a=b;c #d"}, {"Accent", "Español"},
  };
  for (const auto& c : cases) SettingsStore::set("KTV640", c.key, QString::fromUtf8(c.value));
  for (const auto& c : cases)
    EXPECT_EQ(SettingsStore::get("KTV640", c.key), QString::fromUtf8(c.value)) << c.key;
  // Sections keep models apart; a missing section reads empty too.
  EXPECT_EQ(SettingsStore::get("KTV650", "Idioma"), "");
  // A fresh reader of the file sees the blank as well.
  QSettings raw(SettingsStore::filePath(), QSettings::IniFormat);
  EXPECT_EQ(raw.value("KTV640/Idioma").toString(), " 2");
}

TEST(SettingsStore, ApplicationsKeepStoresOfTheirOwnInsideTheTemporaryFolder) {
  test::TempSettings temp;
  SettingsStore::set("NS", "NS", "41", "TestTalvo");
  SettingsStore::set("NS", "NS", "7");
  EXPECT_EQ(SettingsStore::get("NS", "NS", "TestTalvo"), "41");
  EXPECT_EQ(SettingsStore::get("NS", "NS"), "7");
  EXPECT_EQ(SettingsStore::get("NS", "NS", "Other"), "");
  EXPECT_EQ(SettingsStore::entries("NS", "TestTalvo").value("NS"), "41");
  // The default application's file stays where it was; the other one sits
  // in a folder named after it, inside the temporary folder.
  EXPECT_EQ(SettingsStore::filePath(), temp.folder() + "/settings.ini");
  EXPECT_EQ(SettingsStore::filePath("TestTalvo"), temp.folder() + "/TestTalvo/settings.ini");
  EXPECT_TRUE(QFile::exists(SettingsStore::filePath("TestTalvo")));
}

}  // namespace
}  // namespace talvo
