/*
 * Checks the table that maps key numbers to names and codes, with and without Shift. One test
 * fixes its size and the lookup's limits, one compares chosen rows, and one walks the rows to
 * check that names and codes agree.
 */
#include "editor/model/KeyCodeTable.h"

#include <gtest/gtest.h>

#include <string>

using namespace tarvo;

// Valid key numbers run from 0 to 110. The lookup returns null on either side of that range, and
// otherwise a pointer into the table itself, not to a copy.
TEST(KeyCodeTable, HasOneRowPerKeyNumber) {
    EXPECT_EQ(KeyCodeTable().size(), 111u);
    EXPECT_EQ(FindKeyCodeRow(-1), nullptr);
    EXPECT_EQ(FindKeyCodeRow(111), nullptr);
    EXPECT_EQ(FindKeyCodeRow(110), &KeyCodeTable()[110]);
}

TEST(KeyCodeTable, SelectedRows) {
    struct Case {
        int key;
        const char* name;
        const char* shiftName;
        int code;
        int shiftCode;
    } cases[] = {
        {0, "", "", 0, 0},
        {1, "Esc", "Esc", 27, 27},
        {3, "2", "@", 50, 64},
        {14, "BSpace", "BSpace", 8, 8},
        {28, "Enter", "Enter", 13, 13},
        {29, "LCtrlD", "LCtrlD", -1, -1},
        {40, "'", "\"", 39, 34},
        {41, "`", "~", 96, 126},
        {43, "\\", "|", 92, 124},
        {55, "* (kp)", "* (kp)", 42, 42},
        {57, "Space", "Space", 32, 32},
        {59, "F1", "F1", -1, -1},
        {68, "F10", "F10", -1, -1},
        {86, "Entr(kp)", "Entr(kp)", 13, 13},
        {88, "/ (kp)", "/ (kp)", 47, 47},
        {89, "PrintScr", "Shft-Prs", -1, -1},
        {100, "Del", "Del", 127, 127},
        {110, "RAltU", "RAltU", -1, -1},
    };
    for (const auto& c : cases) {
        const TKeyCodeRow& row = KeyCodeTable()[c.key];
        EXPECT_EQ(row.Name, c.name) << c.key;
        EXPECT_EQ(row.ShiftName, c.shiftName) << c.key;
        EXPECT_EQ(row.Code, c.code) << c.key;
        EXPECT_EQ(row.ShiftCode, c.shiftCode) << c.key;
    }
}

// Character keys are named by their character, so names and codes must agree.
TEST(KeyCodeTable, CharacterRowsNameTheirCodes) {
    int characterRows = 0;
    for (int k = 1; k < kKeyCodeCount; ++k) {
        const TKeyCodeRow& row = KeyCodeTable()[k];
        // A code of -1 marks a key that enters no character, and then the shifted code must be -1
        // too. Key 89 is the one such row whose name changes with Shift.
        if (row.Code < 0) {
            EXPECT_EQ(row.ShiftCode, -1) << k;
            if (k != 89) {
                EXPECT_EQ(row.ShiftName, row.Name) << k;
            }
            continue;
        }
        // Keys such as Esc, Space and "* (kp)" have a code but a longer name, so they are left out
        // of the comparison and of the count.
        if (row.Name.size() != 1)
            continue;
        ++characterRows;
        EXPECT_EQ(row.Name, std::string(1, static_cast<char>(row.Code))) << k;
        EXPECT_EQ(row.ShiftName, std::string(1, static_cast<char>(row.ShiftCode))) << k;
    }
    EXPECT_EQ(characterRows, 47); // 12 digit/sign keys, 26 letters, 9 punctuation keys
}
