/*
 * Checks the row of text that describes a key event: time, action, typed text, key, scan code and
 * modifiers. Press, Release and Repeated build the inputs, a real QKeyEvent is made from each, and
 * the row from DescribeKeyEvent is joined into one string for comparison. The events are handed
 * straight to that function, so no window or event loop takes part.
 */
#include "companions/tapcheck/KeyEventRow.h"

#include "tests/support/QtPrinting.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace tarvo {
namespace {

// Holds the values the QKeyEvent constructor needs. autoRepeat comes last with a default, so Press
// and Release can leave it out of their initializer lists.
struct KeyInput {
    QEvent::Type type;
    int key;
    quint32 scanCode;
    QString text;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat = false;
};

KeyInput Press(int key, quint32 scanCode, const QString& text,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return {QEvent::KeyPress, key, scanCode, text, modifiers};
}

KeyInput Release(int key, quint32 scanCode, const QString& text,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return {QEvent::KeyRelease, key, scanCode, text, modifiers};
}

// Takes its input by value, so it can wrap either helper's result and change just the copy.
KeyInput Repeated(KeyInput input) {
    input.autoRepeat = true;
    return input;
}

struct RowCase {
    const char* what;
    KeyInput input;
    // Shown as seconds with three decimals and no minutes: 61005 becomes "61.005", and 7 becomes
    // "0.007".
    std::int64_t ms;
    QString row; // the columns joined by '|'
};

TEST(KeyEventRowTest, DescribesEachKeyEvent) {
    const auto shift = Qt::ShiftModifier;
    const auto ctrl = Qt::ControlModifier;
    const QString eAcute = QString::fromUtf8("\xc3\xa9");
    const RowCase cases[] = {
        {"letter", Press(Qt::Key_A, 38, "a"), 0, "0.000|Press|a|A (0x41)|38|"},
        {"shifted letter released", Release(Qt::Key_A, 38, "A", shift), 1250,
         "1.250|Release|A|A (0x41)|38|Shift"},
        {"return", Press(Qt::Key_Return, 36, "\r"), 61005,
         "61.005|Press|<CR>|Return (0x1000004)|36|"},
        {"control letter", Press(Qt::Key_C, 54, "\x03", ctrl), 7,
         "0.007|Press|<^C>|C (0x43)|54|Ctrl"},
        {"auto-repeated space", Repeated(Press(Qt::Key_Space, 65, " ")), 999,
         "0.999|Press (repeat)|<SP>|Space (0x20)|65|"},
        {"tab and escape texts", Press(Qt::Key_Escape, 9, "\t\x1b"), 0,
         "0.000|Press|<TAB><ESC>|Escape (0x1000000)|9|"},
        {"keypad digit", Press(Qt::Key_7, 79, "7", Qt::KeypadModifier), 0,
         "0.000|Press|7|7 (0x37)|79|Keypad"},
        // The toolkit counts a modifier key as held from its own press on.
        {"shift key while control is held", Press(Qt::Key_Shift, 50, "", ctrl), 0,
         "0.000|Press||Shift (0x1000020)|50|Shift+Ctrl"},
        {"alt and meta", Press(Qt::Key_X, 53, "x", Qt::AltModifier | Qt::MetaModifier), 0,
         "0.000|Press|x|X (0x58)|53|Alt+Meta"},
        {"function key", Release(Qt::Key_F5, 71, ""), 0, "0.000|Release||F5 (0x1000034)|71|"},
        {"accented letter", Press(Qt::Key_Eacute, 0, eAcute), 0,
         "0.000|Press|" + eAcute + "|Eacute (0xc9)|0|"},
        {"no key code", Press(0, 0, ""), 0, "0.000|Press||0x0|0|"},
    };
    for (const RowCase& c : cases) {
        const KeyInput& in = c.input;
        // The two zeros are the native virtual key and native modifiers, which these cases leave
        // unset.
        const QKeyEvent event(in.type, in.key, in.modifiers, in.scanCode, 0, 0, in.text,
                              in.autoRepeat);
        // An empty column still leaves its separator, so "0.000|Press||0x0|0|" shows both the
        // missing text and the missing modifiers.
        EXPECT_EQ(DescribeKeyEvent(event, c.ms).columns().join('|'), c.row) << c.what;
    }
}

} // namespace
} // namespace tarvo
