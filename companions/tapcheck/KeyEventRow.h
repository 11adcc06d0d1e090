#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class QKeyEvent;

namespace tarvo {

// One line of Tapcheck's list: a key press or release as the window got it.
struct KeyEventRow {
    QString time;      // seconds since Tapcheck started, "1.250"
    QString event;     // "Press", "Release", with " (repeat)" for auto-repeat
    QString text;      // the characters, controls by name: "a", "<CR>", "<^C>"
    QString key;       // the toolkit's key name and code: "A (0x41)"
    QString scanCode;  // the native scan code in decimal
    QString modifiers; // "Shift+Ctrl", empty for none

    QStringList columns() const { return {time, event, text, key, scanCode, modifiers}; }
    bool operator==(const KeyEventRow&) const = default;
};

// The list's column titles, in the order of KeyEventRow::columns().
QStringList KeyEventColumnTitles();

// The row for a key event that came msSinceStart milliseconds after the start.
KeyEventRow DescribeKeyEvent(const QKeyEvent& event, std::int64_t msSinceStart);

} // namespace tarvo
