/*
 * Checks the mapping between positions in a macro and cells of a grid seven columns wide, and the
 * removal of a selected block of cells from a macro. The block tests fill a keypad's macro with
 * letters, remove the selection and read back the letters that are left. Since each letter stands
 * for its starting position, the result shows exactly which codes went.
 */
#include "editor/window/logic/GridCells.h"
#include "editor/model/KeypadClass.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tarvo {
namespace {

TEST(GridCellsTest, CellsRunRowByRow) {
    EXPECT_EQ(CellOfIndex(0), (GridCell{0, 0}));
    EXPECT_EQ(CellOfIndex(6), (GridCell{0, 6}));
    EXPECT_EQ(CellOfIndex(7), (GridCell{1, 0}));
    // 14 full rows of 7 are 98 cells, so index 100 is column 2 of row 14.
    EXPECT_EQ(CellOfIndex(100), (GridCell{14, 2}));
    EXPECT_EQ(IndexOfCell({14, 2}), 100);
    EXPECT_EQ(IndexOfCell({15, 6}), 111);
}

TEST(GridCellsTest, OnlyTheLastCellIsNeverSelectable) {
    EXPECT_FALSE(IsSelectableCell({15, 6}));
    EXPECT_TRUE(IsSelectableCell({15, 5}));
    EXPECT_TRUE(IsSelectableCell({14, 6}));
    EXPECT_TRUE(IsSelectableCell({0, 0}));
}

// A macro of `count` codes 'a', 'b', ... as a string.
void Fill(TKeypadClass& keypad, int count) {
    for (int i = 0; i < count; ++i) {
        // The call gets its own copy of the position, so the loop counter stays out of its reach.
        std::int32_t position = i;
        keypad.InsertByte(position, 'a' + i);
    }
}

std::string Codes(const TKeypadClass& keypad) {
    std::string codes;
    for (int i = 0; i < keypad.NumOfElements(); ++i)
        codes += static_cast<char>(keypad.CurrentMacro().Values[static_cast<std::size_t>(i)]);
    return codes;
}

struct BlockCase {
    const char* name;
    int count;
    GridRect selection;
    std::string left;
};

void PrintTo(const BlockCase& c, std::ostream* out) {
    *out << c.name;
}

class RemoveBlockTest : public testing::TestWithParam<BlockCase> {};

TEST_P(RemoveBlockTest, RemovesTheSelectedCodes) {
    const BlockCase& c = GetParam();
    TKeypadClass keypad;
    Fill(keypad, c.count);
    RemoveBlock(keypad, IndexOfCell({c.selection.top, c.selection.left}), c.selection);
    EXPECT_EQ(Codes(keypad), c.left);
}

// Selections are given as left, top, right, bottom, with both ends included. In
// BlockPartlyPastTheEnd, row 0 gives up positions 1 to 3 (b, c, d), and of positions 8 to 10 in
// row 1 only 8 (i) holds a code, which leaves "aefgh".
INSTANTIATE_TEST_SUITE_P(
    Blocks, RemoveBlockTest,
    testing::Values(BlockCase{"OneCell", 5, {2, 0, 2, 0}, "abde"},
                    BlockCase{"ThreeCellsOfARow", 10, {1, 0, 3, 0}, "aefghij"},
                    // Row 0 loses b and c; the cells of row 1 held i and j before.
                    BlockCase{"TwoRowsTwoColumns", 20, {1, 0, 2, 1}, "adefghklmnopqrst"},
                    BlockCase{"BlockPartlyPastTheEnd", 9, {1, 0, 3, 1}, "aefgh"},
                    BlockCase{"PastTheEnd", 3, {4, 0, 6, 0}, "abc"},
                    BlockCase{"WholeRows", 16, {0, 0, 6, 1}, "op"}),
    [](const testing::TestParamInfo<BlockCase>& info) { return info.param.name; });

} // namespace
} // namespace tarvo
