#include "editor/window/logic/KeypadLayout.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tarvo {
namespace {

struct ButtonCase {
    int layout;
    int row;
    int column;
    int keyIndex;
    bool visible;
};

void PrintTo(const ButtonCase& c, std::ostream* out) {
    *out << "layout " << c.layout << ", row " << c.row << ", column " << c.column;
}

class KeyIndexTest : public testing::TestWithParam<ButtonCase> {};

TEST_P(KeyIndexTest, GivesTheButtonItsKey) {
    const ButtonCase& c = GetParam();
    EXPECT_EQ(KeyIndexOfButton(c.layout, c.row, c.column), c.keyIndex);
    EXPECT_EQ(KeyButtonVisible(c.layout, c.column), c.visible);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, KeyIndexTest,
    testing::Values(
        // 48 keys: 8r + c.
        ButtonCase{48, 0, 0, 0, true}, ButtonCase{48, 0, 4, 4, true}, ButtonCase{48, 1, 0, 8, true},
        ButtonCase{48, 5, 7, 47, true},
        // 24 keys: 4r + c for the left four columns, the second row starts at key 5.
        ButtonCase{24, 0, 0, 0, true}, ButtonCase{24, 0, 3, 3, true}, ButtonCase{24, 1, 0, 4, true},
        ButtonCase{24, 5, 3, 23, true},
        // Hidden buttons keep their 48-key index.
        ButtonCase{24, 0, 4, 4, false}, ButtonCase{24, 5, 7, 47, false},
        // Any layout other than 48 is the 24-key layout.
        ButtonCase{36, 1, 0, 4, true}, ButtonCase{0, 2, 5, 21, false}));

TEST(KeypadLayoutTest, PanelPlacementAndLedsFollowTheLayout) {
    EXPECT_EQ(KeyPanelPlacementFor(48).left, 9);
    EXPECT_EQ(KeyPanelPlacementFor(48).width, 246);
    EXPECT_EQ(KeyPanelPlacementFor(24).left, 69);
    EXPECT_EQ(KeyPanelPlacementFor(24).width, 124);
    EXPECT_EQ(KeyPanelPlacementFor(12).left, 69);
    EXPECT_TRUE(UpperLedsEnabled(48));
    EXPECT_FALSE(UpperLedsEnabled(24));
    // The panel of 48 keys holds all 8 columns with their margins.
    EXPECT_EQ(kKeyButtonMargin * 2 + 7 * kKeyButtonPitch + kKeyButtonSize, 246);
}

TEST(KeypadLayoutTest, NamesButtonsAndHeader) {
    EXPECT_EQ(KeyButtonName(0, 0), "Key001");
    EXPECT_EQ(KeyButtonName(1, 0), "Key009");
    EXPECT_EQ(KeyButtonName(5, 7), "Key048");
    EXPECT_EQ(MacroHeaderText(0, 0), "Macro for Key 1, Level 1");
    EXPECT_EQ(MacroHeaderText(47, 1), "Macro for Key 48, Level 2");
}

} // namespace
} // namespace tarvo
