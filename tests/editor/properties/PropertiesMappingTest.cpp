/*
 * Checks the translations between the numbers a keypad stores and the choices the properties
 * dialog offers, without opening the dialog. Most tests run a table of inputs with expected
 * results through one or two mapping functions, and the tests share no state. The tables include
 * values with no matching choice, where -1 or an empty optional stands for no selection. Several
 * tests also go there and back, to show which values survive a trip through the dialog.
 */
#include "editor/properties/PropertiesMapping.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tarvo {
namespace {

TEST(PropertiesMapping, HostModeFromOpMode) {
    struct Case {
        std::uint8_t opMode;
        HostMode mode;
        std::int32_t hostType;
        bool serialNoEditable;
    };
    // The byte is matched as a whole, not bit by bit: 0x21 differs from OstrelPro's 0x20 in one
    // bit and still gives the default mode.
    for (const Case& c : {Case{0x00, HostMode::DefaultCdc, kHostTypeSerial, true},
                          Case{0x20, HostMode::OstrelPro, kHostTypeSerial, false},
                          Case{0x30, HostMode::Hid, kHostTypeKeyboard, false},
                          // Values the dialog does not offer show as the default mode.
                          Case{0x70, HostMode::DefaultCdc, kHostTypeSerial, true},
                          Case{0x10, HostMode::DefaultCdc, kHostTypeSerial, true},
                          Case{0x21, HostMode::DefaultCdc, kHostTypeSerial, true},
                          Case{0xFF, HostMode::DefaultCdc, kHostTypeSerial, true}}) {
        SCOPED_TRACE(c.opMode);
        const HostMode mode = HostModeForOpMode(c.opMode);
        EXPECT_EQ(mode, c.mode);
        // Uses the mode just computed, so this follows the same path from stored byte to host type
        // as a caller would.
        EXPECT_EQ(HostTypeForHostMode(mode), c.hostType);
        EXPECT_EQ(CdcSerialNoEditable(mode), c.serialNoEditable);
    }
}

// No selection gives the same 0x00 as the default mode. An op mode that is not offered is
// therefore not kept: 0x70 shows as DefaultCdc, which turns back into 0x00.
TEST(PropertiesMapping, OpModeFromHostMode) {
    struct Case {
        std::optional<HostMode> mode;
        std::uint8_t opMode;
    };
    for (const Case& c : {Case{HostMode::DefaultCdc, 0x00}, Case{HostMode::OstrelPro, 0x20},
                          Case{HostMode::Hid, 0x30}, Case{std::nullopt, 0x00}}) {
        EXPECT_EQ(OpModeForHostMode(c.mode), c.opMode);
    }
}

// The hidden serial choices keep captions too, and those are compared as well. "Power Indicator"
// stands twice in the serial list, at 3 where it is visible and at 5 where it is hidden. Comparing
// whole vectors also fixes the number and order of the choices.
TEST(PropertiesMapping, LedChoiceLooksByHostKind) {
    struct Case {
        bool keyboard;
        std::vector<std::string> captions;
        std::vector<bool> visible;
    };
    const Case cases[] = {
        {false,
         {"Led OFF", "Level Indicator", "Host/Macro Control", "Power Indicator", "Macro Control",
          "Power Indicator", "Scroll Lock"},
         {true, true, true, true, false, false, false}},
        {true,
         {"Led OFF", "Caps Lock", "Num Lock", "Level Indicator", "Macro Control", "Power Indicator",
          "Scroll Lock"},
         {true, true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyboard ? "keyboard" : "serial");
        std::vector<std::string> captions;
        std::vector<bool> visible;
        for (const LedChoiceLook& look : LedChoiceLooks(c.keyboard)) {
            captions.emplace_back(look.caption);
            visible.push_back(look.visible);
        }
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(visible, c.visible);
    }
}

// The choices move by meaning, not by position: "Level Indicator" is 1 in the serial list and 3 in
// the keyboard list. Keyboard choices 1, 2 and 6, the lock indicators, have no visible serial
// counterpart and become 0, "Led OFF".
TEST(PropertiesMapping, LedChoicesFollowTheHostKind) {
    struct Case {
        int index;
        int toKeyboard;
        int toSerial;
    };
    for (const Case& c : {Case{-1, -1, -1}, // no choice stays no choice
                          Case{0, 0, 0}, Case{1, 3, 0}, Case{2, 4, 0}, Case{3, 5, 1}, Case{4, 4, 2},
                          Case{5, 5, 3}, Case{6, 6, 0}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(MapLedToKeyboardMode(c.index), c.toKeyboard);
        EXPECT_EQ(MapLedToSerialMode(c.index), c.toSerial);
    }
}

// Covers the four choices visible in serial mode, for example 2 to 4 and back to 2. The opposite
// trip can lose the choice: keyboard 1 becomes serial 0, which stays 0.
TEST(PropertiesMapping, SerialChoicesSurviveTheRoundTripThroughKeyboardMode) {
    // What a serial-mode choice means is kept when the user tries the
    // keyboard mode and comes back.
    for (int index = 0; index <= 3; ++index)
        EXPECT_EQ(MapLedToSerialMode(MapLedToKeyboardMode(index)), index) << index;
}

// Behaviours 0 to 6 are their own item numbers. A stored 7 shows as no selection, and no selection
// turns into ledNone, so the 7 does not survive the trip.
TEST(PropertiesMapping, LedBehaviourAndItem) {
    struct Case {
        int behavior;
        int item;
    };
    for (const Case& c : {Case{0, 0}, Case{3, 3}, Case{6, 6}, Case{7, -1}, Case{255, -1}}) {
        EXPECT_EQ(LedItemForBehavior(static_cast<TLEDBehavior>(c.behavior)), c.item) << c.behavior;
    }
    for (int item = 0; item < kLedChoiceCount; ++item)
        EXPECT_EQ(LedBehaviorForItem(item), static_cast<TLEDBehavior>(item));
    EXPECT_EQ(LedBehaviorForItem(-1), ledNone);
}

TEST(PropertiesMapping, BaudRateItems) {
    EXPECT_STREQ(kBaudRateItems[3], "9600");
    EXPECT_STREQ(kBaudRateItems[8], "31.25k");
    struct Case {
        std::uint8_t baudRate;
        int item;
    };
    // 8 is the last valid item, so 9 is the first value to give -1.
    for (const Case& c : {Case{0, 0}, Case{3, 3}, Case{8, 8}, Case{9, -1}, Case{255, -1}}) {
        // Braced to int so that a failure prints a number; a std::uint8_t would be streamed as a
        // character.
        EXPECT_EQ(BaudRateItem(c.baudRate), c.item) << int{c.baudRate};
    }
    for (int item = 0; item < 9; ++item)
        EXPECT_EQ(BaudRateForItem(item), item);
    // 255 in turn gives item -1 above, so no selection stays no selection in both directions.
    EXPECT_EQ(BaudRateForItem(-1), 255);
}

TEST(PropertiesMapping, WordFormatItemByBits) {
    struct Case {
        std::uint8_t wordFormat;
        int item;
    };
    // The bit of value 8 decides first, then 2 turns parity on, and 4 makes it odd. So 6 (4 + 2)
    // is item 3, 14 (8 + 4 + 2) is item 0, and 0xF0, with none of the three set, is item 1.
    for (const Case& c : {// the values in use
                          Case{8, 0}, Case{0, 1}, Case{2, 2}, Case{6, 3},
                          // eight data bits win over the parity bits
                          Case{14, 0}, Case{10, 0},
                          // odd without parity on is no parity
                          Case{4, 1},
                          // bits that carry no meaning are ignored
                          Case{1, 1}, Case{3, 2}, Case{7, 3}, Case{0xF0, 1}}) {
        EXPECT_EQ(WordFormatItem(c.wordFormat), c.item) << int{c.wordFormat};
    }
}

TEST(PropertiesMapping, WordFormatValueByItem) {
    struct Case {
        int item;
        std::optional<std::uint8_t> wordFormat;
    };
    for (const Case& c : {Case{0, 8}, Case{1, 0}, Case{2, 2}, Case{3, 6}, Case{-1, std::nullopt},
                          Case{4, std::nullopt}}) {
        EXPECT_EQ(WordFormatForItem(c.item), c.wordFormat) << c.item;
        if (c.wordFormat) { // each value shows as the item it came from
            // Item 3 gives 6, and 6 gives item 3 again. Starting from the stored value the match
            // is not exact: 14 shows as item 0, which gives 8.
            EXPECT_EQ(WordFormatItem(*c.wordFormat), c.item);
        }
    }
    EXPECT_STREQ(kWordFormatItems[3], "7,O,1");
}

} // namespace
} // namespace tarvo
