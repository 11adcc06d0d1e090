/*
 * Checks which code the model enters for a key number, character, delay or command under given
 * modifiers. The fixture's model reads a fake keyboard through a pointer, so a test sets the
 * keyboard fields first and inserts afterwards. Check runs tables of cases through Enter, which
 * starts from an empty macro each time and returns the stored code or kNothing. Tests that need
 * several codes or another keyboard call the model directly.
 */
#include "editor/model/KeypadClass.h"
#include "tests/editor/model/FakeKeyboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace tarvo;
using tarvo::test::FakeKeyboard;

namespace {

// Differs from the expected codes, byte 0 included, and from the -1 that fills unused macro slots.
constexpr int kNothing = -100; // the key enters no code

// The latch is a bit mask: 0x01 and 0x02 are the Shifts, 0x04 and 0x08 the Ctrls, 0x20 is Caps
// Lock, so 0x24 means Ctrl with Caps Lock.
struct KeyCase {
    const char* what;
    std::uint8_t latch;
    bool systemCaps;
    bool systemShift;
    // Values from 0 to 110 are key numbers, so 30 is the key a and not the byte 30.
    std::int32_t value;
    std::int32_t expected;
};

class InsertKey : public ::testing::Test {
  protected:
    // Inserts value into an empty macro and returns the code entered.
    std::int32_t Enter(std::uint8_t latch, bool caps, bool shift, std::int32_t value) {
        keyboard.latch = latch;
        keyboard.capsLock = caps;
        keyboard.shiftDown = shift;
        // Drops the previous case's code. The keyboard pointer must survive this, or the modifier
        // cases would see no Shift or Ctrl.
        model->Initialize();
        std::int32_t pos = 0;
        EXPECT_TRUE(model->InsertKey(pos, value));
        if (model->NumOfElements() == 0) {
            EXPECT_EQ(pos, 0);
            return kNothing;
        }
        // A key adds one element even when its code takes two bytes, as 0x4040 does.
        EXPECT_EQ(model->NumOfElements(), 1);
        EXPECT_EQ(pos, 1);
        return model->CurrentMacro().Values[0];
    }

    void Check(const std::vector<KeyCase>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", value " + std::to_string(c.value));
            EXPECT_EQ(Enter(c.latch, c.systemCaps, c.systemShift, c.value), c.expected);
        }
    }

    // Declared before the model, whose initializer takes its address; members are destroyed in
    // reverse order, so the keyboard outlives the model.
    FakeKeyboard keyboard;
    std::unique_ptr<TKeypadClass> model = std::make_unique<TKeypadClass>(&keyboard);
};

// Key 0 enters a real code, the byte 0, unlike F1, which enters none. Latch 0x50 sets bits 0x10
// and 0x40, which must not act as Shift or Ctrl.
TEST_F(InsertKey, UnshiftedKeys) {
    Check({
        {"letter", 0, false, false, 30, 'a'},
        {"digit", 0, false, false, 2, '1'},
        {"key 3", 0, false, false, 3, '2'},
        {"key 0", 0, false, false, 0, 0},
        {"Enter", 0, false, false, 28, 13},
        {"Del", 0, false, false, 100, 127},
        {"keypad *", 0, false, false, 55, '*'},
        {"F1", 0, false, false, 59, kNothing},
        {"left Ctrl down", 0, false, false, 29, kNothing},
        {"PrintScr", 0, false, false, 89, kNothing},
        {"latch bits that carry nothing", 0x50, false, false, 30, 'a'},
    });
}

// One source is enough. Caps Lock works as a full Shift and not on letters alone: with it, key 2
// gives '!'.
TEST_F(InsertKey, ShiftSources) {
    Check({
        {"left Shift", 0x01, false, false, 30, 'A'},
        {"right Shift", 0x02, false, false, 30, 'A'},
        {"latched Caps Lock", 0x20, false, false, 30, 'A'},
        {"system Caps Lock", 0, true, false, 30, 'A'},
        {"system Shift", 0, false, true, 30, 'A'},
        {"system Caps Lock, digit", 0, true, false, 2, '!'},
        {"left Shift, quote", 0x01, false, false, 40, '"'},
        {"left Shift, backslash", 0x01, false, false, 43, '|'},
        {"left Shift, keypad key", 0x01, false, false, 74, '-'},
        {"left Shift, Space", 0x01, false, false, 57, ' '},
        {"left Shift, F1", 0x01, false, false, 59, kNothing},
        {"system Shift, F12", 0, false, true, 85, kNothing},
    });
}

// "@" is always entered as the literal prefix code, never as the byte 0x40.
TEST_F(InsertKey, ShiftedKey3IsTheLiteralPrefix) {
    Check({
        {"left Shift", 0x01, false, false, 3, 0x4040},
        {"right Shift", 0x02, false, false, 3, 0x4040},
        {"latched Caps Lock", 0x20, false, false, 3, 0x4040},
        {"system Caps Lock", 0, true, false, 3, 0x4040},
        {"system Shift", 0, false, true, 3, 0x4040},
        {"Shift and Ctrl", 0x05, false, false, 3, 0x4040},
    });
    // Check leaves its last code in the macro, so clear it before counting. The single element
    // 0x4040 is written as the prefix byte 40 and its low byte 40.
    model->Initialize();
    keyboard.latch = 0x01;
    std::int32_t pos = 0;
    ASSERT_TRUE(model->InsertKey(pos, 3));
    EXPECT_EQ(model->CodeCount(), 2);
    EXPECT_EQ(model->MakeCodes(), "4040");
}

// Letters give their low five bits: c is 99, which gives 3. Other keys have codes of their own,
// such as 10 for Enter in place of 13, and a key without a control code enters nothing rather than
// its plain character. Shift or Caps Lock wins over Ctrl.
TEST_F(InsertKey, CtrlGivesControlCodes) {
    Check({
        {"Ctrl a", 0x04, false, false, 30, 1},
        {"Ctrl c", 0x04, false, false, 46, 3},
        {"right Ctrl c", 0x08, false, false, 46, 3},
        {"Ctrl z", 0x04, false, false, 44, 26},
        {"Ctrl Enter", 0x04, false, false, 28, 10},
        {"Ctrl keypad Enter", 0x04, false, false, 86, 10},
        {"Ctrl -", 0x04, false, false, 12, 31},
        {"Ctrl keypad -", 0x04, false, false, 74, 31},
        {"Ctrl 2", 0x04, false, false, 3, 0},
        {"Ctrl keypad 2", 0x04, false, false, 80, 0},
        {"Ctrl 6", 0x04, false, false, 7, 30},
        {"Ctrl [", 0x04, false, false, 26, 27},
        {"Ctrl backslash", 0x04, false, false, 43, 28},
        {"Ctrl ]", 0x04, false, false, 27, 29},
        {"Ctrl `", 0x04, false, false, 41, 0},
        {"Ctrl Del", 0x04, false, false, 100, 31},
        {"Ctrl 1", 0x04, false, false, 2, kNothing},
        {"Ctrl Space", 0x04, false, false, 57, kNothing},
        {"Ctrl Esc", 0x04, false, false, 1, kNothing},
        {"Ctrl F1", 0x04, false, false, 59, kNothing},
        {"Ctrl with a Shift in effect takes the shifted code", 0x05, false, false, 46, 'C'},
        {"Ctrl with system Caps Lock", 0x04, true, false, 46, 'C'},
        {"Ctrl with latched Caps Lock", 0x24, false, false, 46, 'C'},
    });
}

// Latch 0x2F holds both Shifts, both Ctrls and Caps Lock. The value 111 enters as a byte because
// the last key number is 110.
TEST_F(InsertKey, DelaysCommandsAndHighBytesIgnoreModifiers) {
    for (std::uint8_t latch : {0x00, 0x01, 0x04, 0x2F}) {
        Check({
            {"delay", latch, true, true, 0x1000 + 50, 0x1000 + 50},
            {"longest delay", latch, false, false, 0x10FF, 0x10FF},
            {"LED 1 on", latch, false, false, 0x4009, 0x4009},
            {"literal prefix", latch, false, false, 0x4040, 0x4040},
            {"first value past the table", latch, false, false, 111, 111},
            {"e acute", latch, true, true, 233, 233},
            {"y diaeresis", latch, false, false, 255, 255},
        });
    }
}

// Typed characters above 255 never enter as they are: those with a
// Windows-1252 byte enter that byte, the others nothing.
TEST_F(InsertKey, CharactersAboveLatin1) {
    // Delays and commands are told apart by range, not by one bit: 0x1234 contains 0x1000 but lies
    // above 0x10FF, so it enters nothing.
    Check({
        {"euro sign", 0, false, false, 0x20AC, 0x80},
        {"euro sign with Shift", 0x01, false, false, 0x20AC, 0x80},
        {"trade mark", 0, false, false, 0x2122, 0x99},
        {"Y diaeresis", 0, false, false, 0x0178, 0x9F},
        {"left double quote", 0x04, false, false, 0x201C, 0x93},
        {"Latin A macron", 0, false, false, 0x0100, kNothing},
        {"CJK", 0, false, false, 0x4E2D, kNothing},
        {"emoji", 0, false, false, 0x1F600, kNothing},
        {"has the delay bit, not a delay", 0, false, false, 0x1234, kNothing},
        {"has the command bit, not a command", 0, false, false, 0x4041, kNothing},
        {"next to the LED commands", 0, false, false, 0x400E, kNothing},
        {"negative", 0, false, false, -2, kNothing},
    });
}

TEST_F(InsertKey, NoCodeLeavesMacroAndPositionAlone) {
    std::int32_t pos = 0;
    for (std::int32_t key : {30, 31, 32})
        ASSERT_TRUE(model->InsertKey(pos, key));
    keyboard.latch = 0x04;
    // Position 1 is inside the macro, so a stray insertion or a stray step would show.
    pos = 1;
    EXPECT_TRUE(model->InsertKey(pos, 2)); // Ctrl 1 has no control code
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(model->MakeCodes(), "617364");
    EXPECT_TRUE(model->InsertKey(pos, 59)); // F1
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(model->MakeCodes(), "617364");
}

TEST_F(InsertKey, LatchIsNeverChanged) {
    keyboard.latch = 0x21;
    std::int32_t pos = 0;
    ASSERT_TRUE(model->InsertKey(pos, 30));
    EXPECT_EQ(keyboard.latch, 0x21);
}

TEST(InsertKeyWithoutKeyboard, LatchIsEmptyAndSystemKeysOff) {
    auto model = std::make_unique<TKeypadClass>();
    std::int32_t pos = 0;
    ASSERT_TRUE(model->InsertKey(pos, 30));
    ASSERT_TRUE(model->InsertKey(pos, 3));
    EXPECT_EQ(model->MakeCodes(), "6132");

    FakeKeyboard keyboard;
    keyboard.latch = 0x01;
    model->setKeyboardState(&keyboard);
    ASSERT_TRUE(model->InsertKey(pos, 30));
    // The keyboard is declared after the model and is destroyed first, so it is detached before
    // the model can be left with a dangling pointer.
    model->setKeyboardState(nullptr);
    ASSERT_TRUE(model->InsertKey(pos, 30));
    EXPECT_EQ(model->MakeCodes(), "61324161");
}

} // namespace
