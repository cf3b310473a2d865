#pragma once
// Typing into a widget as the keyboard does, without the Qt test library.
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace talvo::test {

inline void typeKey(QWidget* w, int key, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

inline void typeText(QWidget* w, const QString& text) {
  for (QChar c : text) typeKey(w, c.toUpper().unicode(), QString(c));
}

}  // namespace talvo::test
