// The log font is monospaced on whatever fonts the machine has.

#include "desktop/FixedPitchFont.h"
#include "tests/support/FontChecks.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(FixedPitchFontTest, EveryGlyphHasOneAdvanceAtTheAskedSize) {
    bool anyMonospaced = false;
    // Once one family has passed, the || skips the measuring of the rest.
    for (const QString& family : QFontDatabase::families())
        anyMonospaced = anyMonospaced || HasOneAdvanceWidth(QFont(family, 10));
    if (!anyMonospaced)
        GTEST_SKIP() << "no monospaced font on this machine";

    for (int size : {8, 10, 12}) {
        SCOPED_TRACE(size);
        const QFont font = FixedPitchFont(size);
        EXPECT_TRUE(test::LooksMonospaced(font)) << font.family().toStdString();
        EXPECT_EQ(font.pointSize(), size);
    }
}

TEST(FixedPitchFontTest, KeepsTheSystemSizeWhenNoneIsAsked) {
    // The size differs between machines, so it is read from the system font instead of being
    // written down here.
    const QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    EXPECT_EQ(FixedPitchFont().pointSize(), system.pointSize());
}

TEST(FixedPitchFontTest, AProportionalLineIsNotOneAdvance) {
    // The check itself: a font whose 'i' is narrower than its 'M' fails it.
    for (const QString& family : QFontDatabase::families()) {
        const QFont font(family, 10);
        const QFontMetrics metrics(font);
        // The first family that fits is enough: a check that answered true for every font would
        // fail on it. The widths are compared here directly, so the check is not judged by its own
        // result. The skip below is reached only when no family has a narrower 'i'.
        if (metrics.horizontalAdvance(QLatin1Char('i')) <
            metrics.horizontalAdvance(QLatin1Char('M'))) {
            EXPECT_FALSE(HasOneAdvanceWidth(font)) << family.toStdString();
            return;
        }
    }
    GTEST_SKIP() << "no proportional font on this machine";
}

} // namespace
} // namespace tarvo
