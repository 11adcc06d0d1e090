#include "desktop/FixedPitchFont.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace tarvo {

namespace {

// Families that are monospaced wherever they are installed, tried in this order
// when the system's fixed font is not.
const char* const kKnownFixedFamilies[] = {
    "DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono", "Noto Mono",        "Cousine",
    "Nimbus Mono PS",   "FreeMono",        "Courier New",    "Courier 10 Pitch", "Monospace",
};

QFont Sized(QFont font, int pointSize) {
    if (pointSize > 0)
        font.setPointSize(pointSize);
    return font;
}

} // namespace

bool HasOneAdvanceWidth(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(QLatin1Char(' '));
    if (width <= 0)
        return false;
    for (char c = '!'; c <= '~'; ++c) {
        if (metrics.horizontalAdvance(QLatin1Char(c)) != width)
            return false;
    }
    return true;
}

QFont FixedPitchFont(int pointSize) {
    const QFont system = Sized(QFontDatabase::systemFont(QFontDatabase::FixedFont), pointSize);
    if (HasOneAdvanceWidth(system))
        return system;

    QStringList candidates;
    for (const char* family : kKnownFixedFamilies)
        candidates << QString::fromLatin1(family);
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isFixedPitch(family) && !candidates.contains(family))
            candidates << family;
    }
    const int size = pointSize > 0 ? pointSize : system.pointSize();
    for (const QString& family : candidates) {
        if (!QFontDatabase::hasFamily(family))
            continue;
        QFont font(family, size);
        font.setStyleHint(QFont::TypeWriter);
        if (HasOneAdvanceWidth(font))
            return font;
    }
    // No family present is monospaced; the system's choice is the best there is.
    return system;
}

} // namespace tarvo
