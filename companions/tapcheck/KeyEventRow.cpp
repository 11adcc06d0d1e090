/*
 * Turns a keyboard event into a row of display strings in which blanks and control characters are
 * readable too. DescribeKeyEvent fills the row, using a helper each for time, text, key and
 * modifiers and reading the rest straight from the event. Nothing is kept between calls, so a row
 * depends only on its event and the time passed in.
 */
#include "companions/tapcheck/KeyEventRow.h"

#include <QKeyEvent>
#include <QMetaEnum>

namespace tarvo {

namespace {

QString TimeText(std::int64_t ms) {
    if (ms < 0)
        ms = 0;
    // The remainder is padded to three digits: 1005 ms gives "1.005", not "1.5".
    return QStringLiteral("%1.%2").arg(ms / 1000).arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

QString ControlName(char16_t c) {
    switch (c) {
    case 0x08:
        return QStringLiteral("BS");
    case 0x09:
        return QStringLiteral("TAB");
    case 0x0A:
        return QStringLiteral("LF");
    case 0x0D:
        return QStringLiteral("CR");
    case 0x1B:
        return QStringLiteral("ESC");
    case 0x20:
        return QStringLiteral("SP");
    case 0x7F:
        return QStringLiteral("DEL");
    default:
        // Meant for codes below 0x20, which is what VisibleText leaves for this case: 0x03 + 0x40
        // is 0x43, shown as "^C".
        return QStringLiteral("^") + QChar(c + 0x40);
    }
}

QString VisibleText(const QString& text) {
    QString shown;
    for (QChar c : text) {
        const char16_t code = c.unicode();
        if (code <= 0x20 || code == 0x7F)
            shown += QLatin1Char('<') + ControlName(code) + QLatin1Char('>');
        else
            shown += c;
    }
    return shown;
}

QString KeyText(int key) {
    const QString code = QStringLiteral("0x%1").arg(static_cast<unsigned>(key), 0, 16);
    // Gives null for a value the enumeration does not name, and the bare code is shown. For 0x41
    // it gives "Key_A", which ends up as "A (0x41)".
    const char* name = QMetaEnum::fromType<Qt::Key>().valueToKey(key);
    if (name == nullptr)
        return code;
    QString shown = QString::fromLatin1(name);
    if (shown.startsWith(QLatin1String("Key_")))
        shown.remove(0, 4);
    return QStringLiteral("%1 (%2)").arg(shown, code);
}

QString ModifierText(Qt::KeyboardModifiers modifiers) {
    struct Named {
        Qt::KeyboardModifier modifier;
        const char* name;
    };
    constexpr Named kNames[] = {
        {Qt::ShiftModifier, "Shift"},       {Qt::ControlModifier, "Ctrl"},
        {Qt::AltModifier, "Alt"},           {Qt::MetaModifier, "Meta"},
        {Qt::GroupSwitchModifier, "AltGr"}, {Qt::KeypadModifier, "Keypad"},
    };
    QStringList names;
    // The table's order sets the order of the names, whatever order the keys were pressed in.
    for (const Named& n : kNames)
        if (modifiers.testFlag(n.modifier))
            names << QString::fromLatin1(n.name);
    return names.join(QLatin1Char('+'));
}

} // namespace

QStringList KeyEventColumnTitles() {
    return {QStringLiteral("Time (s)"), QStringLiteral("Event"),     QStringLiteral("Text"),
            QStringLiteral("Key"),      QStringLiteral("Scan code"), QStringLiteral("Modifiers")};
}

KeyEventRow DescribeKeyEvent(const QKeyEvent& event, std::int64_t msSinceStart) {
    KeyEventRow row;
    row.time = TimeText(msSinceStart);
    row.event =
        event.type() == QEvent::KeyRelease ? QStringLiteral("Release") : QStringLiteral("Press");
    // A release can be flagged as a repeat too, so the mark is added to either word.
    if (event.isAutoRepeat())
        row.event += QStringLiteral(" (repeat)");
    row.text = VisibleText(event.text());
    row.key = KeyText(event.key());
    row.scanCode = QString::number(event.nativeScanCode());
    row.modifiers = ModifierText(event.modifiers());
    return row;
}

} // namespace tarvo
