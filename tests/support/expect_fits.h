#pragma once
// Whether a page's controls fit it: every shown control inside the page, no
// narrower or lower than its minimum size hint, and labels and buttons as
// wide as their text needs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QWidget>

namespace talvo::test {

inline void expectFits(QWidget& page, const char* language) {
  page.show();
  QApplication::processEvents();
  if (page.layout()) page.layout()->activate();
  const QRect area = page.rect();
  for (QWidget* w : page.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&page) || w->objectName().startsWith(u"qt_")) continue;
    const QString what = QStringLiteral("%1 %2 in %3")
                             .arg(language, w->objectName(), page.objectName());
    const QRect r(w->mapTo(&page, QPoint(0, 0)), w->size());
    EXPECT_TRUE(area.contains(r)) << what.toStdString();
    const QSize min = w->minimumSizeHint();
    EXPECT_GE(w->width(), min.width()) << what.toStdString();
    EXPECT_GE(w->height(), min.height()) << what.toStdString();
    if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) {
      EXPECT_GE(w->width(), w->sizeHint().width()) << what.toStdString();
    }
  }
  page.hide();
}

}  // namespace talvo::test
