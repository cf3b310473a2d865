#pragma once
// The real pages behind the whole-file save and open, on a temporary
// configuration file, for the link pages' file tests.
#include <gtest/gtest.h>

#include <QWidget>

#include "app/page_table.h"
#include "shell/app_context.h"
#include "shell/config_file.h"
#include "support/scripted_dialogs.h"
#include "support/temp_config_file.h"

namespace talvo::test {

class PageFilesTest : public ::testing::Test {
 protected:
  template <typename PageClass>
  PageClass& page(PageId id) {
    return *static_cast<PageClass*>(pages.page(id));
  }

  ScriptedDialogs seam;
  TempConfigFile file;
  AppContext ctx;
  QWidget client;
  Pages pages{ctx, &client, StandardPages()};
  ConfigFileCommands commands{pages, ctx.profile.ModelName, ctx.profile.FileTag};
};

}  // namespace talvo::test
