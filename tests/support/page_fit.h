#pragma once
// Whether a page fits its area as it is laid out now: every control shown
// lies inside its parent, is no smaller than its minimum size hint, and no
// label or check box is narrower than its text needs; labels of the unit's
// names may be shortened when `namesMayShorten`. The parts inside a spin
// box or a list box (their text field) are the control's own business.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QWidget>

#include "platform/elided_label.h"

namespace talvo::test {

inline QString nameOf(const QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                   : w->objectName();
}

inline void ExpectShownControlsFit(QWidget* page, const char* context,
                                   bool namesMayShorten = false) {
  for (QWidget* w : page->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(page) || !w->parentWidget()) continue;
    if (qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
        qobject_cast<QComboBox*>(w->parentWidget()))
      continue;
    const QString what = nameOf(w);
    const QRect inParent(QPoint(0, 0), w->parentWidget()->size());
    EXPECT_TRUE(inParent.contains(w->geometry()))
        << context << ": " << what.toStdString() << " leaves its parent";
    const QSize min = w->minimumSizeHint();
    if (min.isValid()) {
      EXPECT_GE(w->width(), min.width()) << context << ": " << what.toStdString();
      EXPECT_GE(w->height(), min.height()) << context << ": " << what.toStdString();
    }
    if (namesMayShorten && qobject_cast<ElidedLabel*>(w)) continue;
    if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) {
      EXPECT_GE(w->width(), w->sizeHint().width())
          << context << ": " << what.toStdString() << " cut";
    }
  }
}

// No two controls shown side by side in one parent overlap: each visible
// child's geometry is clear of its visible siblings'. The parts inside a
// spin box or a list box are the control's own business, and so are the
// viewport, bars and header of a scrolling view.
inline void ExpectNoSiblingsOverlap(QWidget* page, const char* context) {
  QList<QWidget*> parents = page->findChildren<QWidget*>();
  parents.prepend(page);
  for (QWidget* parent : parents) {
    if (!parent->isVisibleTo(page) && parent != page) continue;
    if (qobject_cast<QAbstractSpinBox*>(parent) || qobject_cast<QComboBox*>(parent) ||
        qobject_cast<QAbstractScrollArea*>(parent))
      continue;
    QList<QWidget*> shown;
    for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!w->isWindow() && w->isVisibleTo(page)) shown << w;
    for (qsizetype i = 0; i < shown.size(); ++i)
      for (qsizetype j = i + 1; j < shown.size(); ++j)
        EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
            << context << ": " << nameOf(shown[i]).toStdString() << " overlaps "
            << nameOf(shown[j]).toStdString();
  }
}

}  // namespace talvo::test
