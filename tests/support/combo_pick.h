#pragma once
// Picks an entry of a drop-down list as the user does: the list opens, the
// entry is chosen and Enter pressed, so the list reports an activation,
// also for the entry it showed already.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace talvo::test {

inline void pickEntry(QComboBox* list, const QString& text) {
  const int at = list->findText(text);
  ASSERT_GE(at, 0) << text.toStdString();
  list->showPopup();
  QAbstractItemView* view = list->view();
  view->setCurrentIndex(list->model()->index(at, list->modelColumn(), list->rootModelIndex()));
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(view, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(view, &release);
  ASSERT_FALSE(view->isVisible()) << "the list stayed open";
}

}  // namespace talvo::test
