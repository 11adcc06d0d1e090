/*
 * Checks the text shown for a single macro code, first through the free function CodeDisplayText,
 * then through TKeypadClass. The function chooses by range: control codes, characters, delays, LED
 * codes, and plain hexadecimal for values without a name. The model adds the lookup by index in
 * the macro of the selected key and level, and its bViewInHex flag takes the place of the
 * function's second argument.
 */
#include "editor/model/CodeDisplay.h"
#include "editor/model/KeypadClass.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace tarvo;

TEST(CodeDisplay, ControlCodeNames) {
    // Codes without a name of their own show the caret form, the character at '@' plus the code:
    // 0x0B gives K and its hex value.
    const char* names[32] = {
        "^@  00h", "^A  01h", "^B  02h", "^C  03h", "^D  04h",  "^E  05h", "^F  06h", "Bel",
        "BS",      "Tab",     "LF",      "^K  0Bh", "^L  0Ch",  "CR",      "^N  0Eh", "^O  0Fh",
        "^P  10h", "^Q  11h", "^R  12h", "^S  13h", "^T  14h",  "^U  15h", "^V  16h", "^W  17h",
        "^X  18h", "^Y  19h", "^Z  1Ah", "Esc",     "^\\  1Ch", "^]  1Dh", "^^  1Eh", "^_  1Fh",
    };
    for (int c = 0; c < 32; ++c)
        EXPECT_EQ(CodeDisplayText(c, false), names[c]) << c;
}

TEST(CodeDisplay, TextView) {
    // A delay shows four times its low byte, so 0x1032 reads 4 * 50 = 200, and 0x1100, just past
    // that range, falls back to hex. LED codes run in threes of Off, On and Flash from 0x4005, for
    // LED 3, then 1, then 2.
    struct Case {
        std::int32_t code;
        const char* text;
    } cases[] = {
        {-1, " "},
        {32, "Space"},
        {33, "!"},
        {64, "@"},
        {65, "A"},
        {126, "~"},
        {127, "Del"},
        {128, "\xE2\x82\xAC"}, // euro sign
        {0x81, "\xC2\x81"},    // undefined in the code page: the C1 control
        {160, "\xC2\xA0"},     // no-break space
        {233, "\xC3\xA9"},     // e acute
        {255, "\xC3\xBF"},     // y diaeresis
        {0x1000 + 1, "Dly 4"},
        {0x1000 + 50, "Dly 200"},
        {0x1000 + 125, "Dly 500"},
        {0x1000, "Dly 0"},
        {0x10FF, "Dly 1020"},
        {0x4005, "Led3 Off"},
        {0x4006, "Led3 On"},
        {0x4007, "Led3 Flash"},
        {0x4008, "Led1 Off"},
        {0x4009, "Led1 On"},
        {0x400A, "Led1 Flash"},
        {0x400B, "Led2 Off"},
        {0x400C, "Led2 On"},
        {0x400D, "Led2 Flash"},
        {0x4040, "@@"},
        {0x4000, "0x4000"},
        {0x1100, "0x1100"},
        {0x7FFF, "0x7FFF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodeDisplayText(c.code, false), c.text) << c.code;
}

TEST(CodeDisplay, HexView) {
    // Two digits up to 255, four above, and -1 stays blank as in the text view.
    struct Case {
        std::int32_t code;
        const char* text;
    } cases[] = {
        {-1, " "},          {0, "0x00"},        {10, "0x0A"},       {13, "0x0D"},
        {32, "0x20"},       {65, "0x41"},       {127, "0x7F"},      {255, "0xFF"},
        {0x1032, "0x1032"}, {0x107D, "0x107D"}, {0x4009, "0x4009"}, {0x4040, "0x4040"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodeDisplayText(c.code, true), c.text) << c.code;
}

TEST(CodeDisplay, ModelShowsTheCurrentMacro) {
    auto model = std::make_unique<TKeypadClass>();
    for (bool hex : {false, true}) {
        model->bViewInHex = hex;
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(model->GetDisplayValue(i), " ") << i << " hex " << hex;
    }

    // InsertByte moves pos on, so the five codes land at 0 to 4.
    std::int32_t pos = 0;
    for (std::int32_t c : {13, 64, 0x4040, 0x1000 + 125, 255})
        ASSERT_TRUE(model->InsertByte(pos, c));
    // Index 5 is the first free entry; indexes outside the macro, -1 and 256, give the same blank.
    struct Case {
        std::int32_t index;
        const char* text;
        const char* hex;
    } cases[] = {
        {0, "CR", "0x0D"},        {1, "@", "0x40"},        {2, "@@", "0x4040"},
        {3, "Dly 500", "0x107D"}, {4, "\xC3\xBF", "0xFF"}, {5, " ", " "},
        {255, " ", " "},          {-1, " ", " "},          {256, " ", " "},
    };
    for (const auto& c : cases) {
        model->bViewInHex = false;
        EXPECT_EQ(model->GetDisplayValue(c.index), c.text) << c.index;
        model->bViewInHex = true;
        EXPECT_EQ(model->GetDisplayValue(c.index), c.hex) << c.index;
    }

    model->setLevel(1); // the other macro of the key is empty
    EXPECT_EQ(model->GetDisplayValue(0), " ");
}
