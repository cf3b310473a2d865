/*
 * Saves and opens the configuration as one file, leaving each page to write and read its own
 * sections. The two dialog commands store the chosen path first, since SaveConf and RestoreConf
 * take no path and work on ConfigFilePath. A batch on that path spans the header and the page
 * calls of either run.
 */
#include "shell/config_file.h"

#include <QDir>
#include <QFileInfo>

#include "platform/dialogs.h"
#include "shell/lang.h"

namespace talvo {

ConfigFileCommands::ConfigFileCommands(PageRegistry& pages, QString modelName, QString fileTag)
    : pages_(pages), modelName_(std::move(modelName)), fileTag_(std::move(fileTag)) {}

QString ConfigFileCommands::fileFilter() {
  return T(
      QStringLiteral("Archivo de configuracion ZKR (*.zkr)|*.zkr|Todos los ficheros (*.*)|*.*"));
}

bool ConfigFileCommands::SaveConf() {
  dialogs().setBusy(true);
  IniBatch batch(ConfigFilePath());
  WriteIni(QStringLiteral("General"), QStringLiteral("VERSION"), fileTag_);
  // configPage creates a page on first use, so pages the user has not visited are saved too.
  for (PageId id : kFileOrder)
    if (ConfigPage* page = pages_.configPage(id)) page->SaveConf();
  QString error;
  const bool ok = batch.commit(&error);
  if (!ok) {
    messageOk(T(QStringLiteral("No se pudo guardar el archivo de configuracion")) +
                  QStringLiteral("\n\n") + QDir::toNativeSeparators(ConfigFilePath()) +
                  QStringLiteral("\n") + error,
              modelName_, MsgIcon::Critical);
  }
  dialogs().setBusy(false);
  return ok;
}

bool ConfigFileCommands::RestoreConf() {
  dialogs().setBusy(true);
  IniBatch batch(ConfigFilePath());
  const QString path = QDir::toNativeSeparators(ConfigFilePath());
  const bool valid = ReadIni(QStringLiteral("General"), QStringLiteral("VERSION")) == fileTag_;
  // The load result is tested before the tag, so a file refused for its kind or size gets the
  // message that names its path.
  if (batch.load() == IniLoad::NotPlain) {
    messageOk(T(QStringLiteral("No es un archivo de configuracion valido")) +
                  QStringLiteral("\n\n") + path,
              modelName_);
  } else if (batch.load() == IniLoad::TooLarge) {
    messageOk(T(QStringLiteral("El archivo es demasiado grande:")) + QStringLiteral("\n") + path,
              modelName_);
  } else if (!valid) {
    messageOk(T(QStringLiteral("No es un archivo de configuracion valido")), modelName_);
  } else {
    // Pages are reached only in this branch, because their RestoreConf clears records before
    // reading.
    for (PageId id : kFileOrder)
      if (ConfigPage* page = pages_.configPage(id)) page->RestoreConf();
  }
  batch.commit();
  dialogs().setBusy(false);
  return valid;
}

namespace {
QString dialogFolder() {
  return ConfigFilePath().isEmpty() ? QString() : QFileInfo(ConfigFilePath()).absolutePath();
}
}  // namespace

void ConfigFileCommands::OpenConfigFile() {
  const QString path = dialogs().openFile(T(QStringLiteral("Abrir")), fileFilter(), dialogFolder());
  if (path.isEmpty()) return;
  SetConfigFilePath(path);
  // An empty std::function throws when called, hence the test.
  if (RestoreConf() && afterOpen) afterOpen();
}

void ConfigFileCommands::SaveConfigFile() {
  QString path = dialogs().saveFile(T(QStringLiteral("Guardar")), fileFilter(), dialogFolder());
  if (path.isEmpty()) return;
  // "planta" becomes "planta.zkr"; "planta.v2" already has a suffix, "v2", and stays unchanged.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".zkr");
  SetConfigFilePath(path);
  SaveConf();
}

}  // namespace talvo
