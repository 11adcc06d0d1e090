#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>

namespace tarvo::test {

// What the user sees of a log font: a line of every printable ASCII character
// is exactly as wide as the same number of 'W's, so columns line up.
inline bool LooksMonospaced(const QFont& font) {
    QString all;
    for (char c = ' '; c <= '~'; ++c)
        all += QLatin1Char(c);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(all) ==
               metrics.horizontalAdvance(QString(all.size(), QLatin1Char('W'))) &&
           metrics.horizontalAdvance(QStringLiteral("iiii")) ==
               metrics.horizontalAdvance(QStringLiteral("MMMM"));
}

} // namespace tarvo::test
