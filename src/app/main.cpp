// The tool: builds the application object and the main window.
#include <QApplication>
#include <memory>

#include "shell/app_context.h"
#include "shell/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  auto context = std::make_unique<talvo::AppContext>();
  talvo::Main window(*context);
  window.show();
  return app.exec();
}
