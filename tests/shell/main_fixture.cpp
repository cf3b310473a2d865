/*
 * Gives each window test a known folder, language and set of hooks, and puts the process-wide ones
 * back afterwards. Settings and changes to options_ must come before start(), which builds the
 * window from them.
 */
#include "shell/main_fixture.h"

#include "app/page_table.h"
#include "platform/settings.h"

namespace talvo::test {

MainFixture::MainFixture() : oldCwd_(QDir::currentPath()) {
  QDir::setCurrent(cwd_.path());
  Lang::instance().LangSel = 0;
  options_.pages = StandardPages();
  options_.askLanguage = [this] {
    ++questions_;
    ADD_FAILURE() << "language question not expected";
  };
  options_.endProcess = [this] { ++ends_; };
}

MainFixture::~MainFixture() {
  // The window goes first, while the temporary folder is still current and the language is still
  // the test's own.
  main_.reset();
  Lang::instance().LangSel = 0;
  QDir::setCurrent(oldCwd_);
}

void MainFixture::storeNormalSettings() {
  storeSetting(QStringLiteral("Idioma"), QStringLiteral(" 0"));
  storeSetting(QStringLiteral("ComPort"), QStringLiteral(" 1"));
}

Main& MainFixture::start() {
  main_ = std::make_unique<Main>(*ctx_, options_);
  return *main_;
}

QString MainFixture::setting(const QString& key) {
  return SettingsStore::get(QStringLiteral("KTV640"), key);
}

void MainFixture::storeSetting(const QString& key, const QString& value) {
  SettingsStore::set(QStringLiteral("KTV640"), key, value);
}

}  // namespace talvo::test
