#pragma once

// Key presses as the window system delivers them, for the keyboard tests of
// the main window.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace tarvo::test {

// Sends one key event to whichever widget has the keyboard: an open popup
// menu, else the focus widget, else the active window itself.
inline void SendToFocus(QTest::KeyAction action, Qt::Key key, Qt::KeyboardModifiers modifiers,
                        const QString& text = {}) {
    QWidget* focus = QApplication::activePopupWidget();
    if (focus == nullptr)
        focus = QApplication::focusWidget();
    if (focus == nullptr)
        focus = QApplication::activeWindow();
    ASSERT_NE(focus, nullptr);
    QTest::sendKeyEvent(action, focus, key, text, modifiers);
}

// A press and release of `key`.
inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QString text;
    if (key == Qt::Key_Space)
        text = QStringLiteral(" ");
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        text = QStringLiteral("\r");
    SendToFocus(QTest::Click, key, modifiers, text);
}

inline QString FocusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus == nullptr ? QStringLiteral("(none)") : focus->objectName();
}

// Types plain lower-case letters to whichever widget has the keyboard.
inline void TypeLetters(const char* letters) {
    for (const char* c = letters; *c != '\0'; ++c) {
        SendToFocus(QTest::Click, static_cast<Qt::Key>(Qt::Key_A + (*c - 'a')), Qt::NoModifier,
                    QString(QLatin1Char(*c)));
    }
}

// Tab, or Shift+Tab when `forward` is false; in the macro grid, where Tab
// moves between the cells, with Ctrl.
inline void TabAway(bool forward) {
    Qt::KeyboardModifiers modifiers = forward ? Qt::NoModifier : Qt::ShiftModifier;
    if (FocusName() == QLatin1String("Grid"))
        modifiers |= Qt::ControlModifier;
    SendToFocus(QTest::Click, forward ? Qt::Key_Tab : Qt::Key_Backtab, modifiers);
}

} // namespace tarvo::test
