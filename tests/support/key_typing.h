#pragma once
// Typing into a text box as the user does, one key event per character
// ("\b" is a backspace).
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace talvo::test {

inline void type(QWidget* box, const QString& keys) {
  for (QChar c : keys) {
    const bool back = c == u'\b';
    const int key = back ? int(Qt::Key_Backspace) : int(c.toUpper().unicode());
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, back ? QString() : QString(c));
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, back ? QString() : QString(c));
    QApplication::sendEvent(box, &release);
  }
}

}  // namespace talvo::test
