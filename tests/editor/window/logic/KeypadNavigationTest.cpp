/*
 * Checks the steps Left, Right, Up and Down from one keypad button to the next, in the 48-key and
 * the 24-key layout. Both layouts number the buttons by their place in a picture eight columns
 * wide, so the shown buttons of the 24-key layout have gaps in their numbers. A table fixes single
 * steps, above all where they wrap round. Whole walks from button 0 then tie NeighbourKeyButton to
 * KeyButtonVisible.
 */
#include "editor/window/logic/KeypadNavigation.h"

#include "editor/window/logic/KeypadLayout.h"

#include <gtest/gtest.h>

#include <set>

namespace tarvo {
namespace {

// Buttons by their place in the picture: 8 × row + column.
constexpr int At(int row, int column) {
    // The place is not the key index: At(1, 0) is 8 in both layouts, though in the 24-key layout
    // that button has key index 4.
    return row * kKeypadColumns + column;
}

TEST(KeypadNavigationTest, MovesToTheNeighbour) {
    struct Case {
        const char* name;
        int layout;
        int from;
        KeyStep step;
        int to;
    };
    const Case cases[] = {
        {"48: right in a row", 48, At(2, 3), KeyStep::Right, At(2, 4)},
        {"48: left in a row", 48, At(2, 3), KeyStep::Left, At(2, 2)},
        {"48: up in a column", 48, At(2, 3), KeyStep::Up, At(1, 3)},
        {"48: down in a column", 48, At(2, 3), KeyStep::Down, At(3, 3)},
        {"48: right from a row's end", 48, At(0, 7), KeyStep::Right, At(1, 0)},
        {"48: left from a row's start", 48, At(1, 0), KeyStep::Left, At(0, 7)},
        {"48: right from the last key", 48, At(5, 7), KeyStep::Right, At(0, 0)},
        {"48: left from the first key", 48, At(0, 0), KeyStep::Left, At(5, 7)},
        {"48: up from the top row", 48, At(0, 5), KeyStep::Up, At(5, 5)},
        {"48: down from the bottom row", 48, At(5, 5), KeyStep::Down, At(0, 5)},
        // The 24-key layout shows the left four columns only.
        {"24: right in a row", 24, At(1, 1), KeyStep::Right, At(1, 2)},
        {"24: right from a row's end", 24, At(0, 3), KeyStep::Right, At(1, 0)},
        {"24: left from a row's start", 24, At(1, 0), KeyStep::Left, At(0, 3)},
        {"24: left from the first key", 24, At(0, 0), KeyStep::Left, At(5, 3)},
        {"24: right from the last key", 24, At(5, 3), KeyStep::Right, At(0, 0)},
        {"24: up in a column", 24, At(3, 2), KeyStep::Up, At(2, 2)},
        {"24: down from the bottom row", 24, At(5, 1), KeyStep::Down, At(0, 1)},
        // A hidden button has no neighbours.
        {"24: hidden button", 24, At(0, 4), KeyStep::Right, At(0, 4)},
        {"out of the picture", 48, kKeyButtonCount, KeyStep::Left, kKeyButtonCount},
        {"before the picture", 48, -1, KeyStep::Right, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A start that is hidden or outside the picture comes back unchanged, as with At(0, 4) in
        // the 24-key layout.
        EXPECT_EQ(NeighbourKeyButton(c.layout, c.from, c.step), c.to);
    }
}

// Every step lands on a shown button and the opposite step undoes it; Right
// from the first button reaches every shown button once before it comes back,
// Down the buttons of the first column.
TEST(KeypadNavigationTest, StepsStayOnTheShownButtons) {
    for (const int layout : {24, 48}) {
        SCOPED_TRACE(layout);
        struct Walk {
            KeyStep forward;
            KeyStep back;
            int buttons;
        };
        // Right passes all the shown buttons, so its count is the layout number itself; Down stays
        // in column 0 and meets one button per row.
        for (const Walk& walk : {Walk{KeyStep::Right, KeyStep::Left, layout},
                                 Walk{KeyStep::Down, KeyStep::Up, kKeypadRows}}) {
            std::set<int> reached;
            int button = 0;
            do {
                ASSERT_TRUE(KeyButtonVisible(layout, button % kKeypadColumns)) << button;
                // A repeated button means a cycle that misses button 0. The loop would then never
                // end, so this has to be an ASSERT, which leaves the test.
                ASSERT_TRUE(reached.insert(button).second) << button;
                const int next = NeighbourKeyButton(layout, button, walk.forward);
                EXPECT_EQ(NeighbourKeyButton(layout, next, walk.back), button);
                button = next;
            } while (button != 0);
            EXPECT_EQ(reached.size(), static_cast<std::size_t>(walk.buttons));
        }
    }
}

} // namespace
} // namespace tarvo
