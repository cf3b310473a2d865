// The tool: builds the application object and the tool, and shows it.
#include <QApplication>

#include "app/tool.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  talvo::Tool tool;
  tool.window().show();
  return app.exec();
}
