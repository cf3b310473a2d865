#pragma once
// A page shown on its own and checked as page_fit.h checks it, then hidden.
#include <QApplication>
#include <QLayout>
#include <QWidget>

#include "support/page_fit.h"

namespace talvo::test {

inline void expectFits(QWidget& page, const char* language) {
  page.show();
  QApplication::processEvents();
  if (page.layout()) page.layout()->activate();
  const std::string context = std::string(language) + " in " + page.objectName().toStdString();
  ExpectShownControlsFit(&page, context.c_str());
  page.hide();
}

}  // namespace talvo::test
