/*
 * Checks the keypad model: its defaults, the selection of key and level, macro editing, byte
 * counting and the hex form of a macro. Nearly all calls act on the macro of the selected key and
 * level, so tests select first and then edit or read. A macro is a list of codes ended by -1, and
 * a code takes one, two or three bytes when written. Its limit of 100 therefore applies to bytes
 * and not to codes, and insertion and removal work on whole codes. The helpers fill and read
 * macros through the same public calls.
 */
#include "editor/model/KeypadClass.h"
#include "editor/model/MacroCodes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace tarvo;

namespace {

// Fills the current macro with plain bytes up to the given byte count.
void FillPlain(TKeypadClass& model, int bytes) {
    // Starts at the end so that existing codes stay in front; InsertByte moves pos on after each
    // byte.
    std::int32_t pos = model.NumOfElements();
    for (int i = 0; i < bytes; ++i)
        ASSERT_TRUE(model.InsertByte(pos, 'x'));
}

// Copies the codes up to the end marker, so tests can compare them without the unused slots.
std::vector<std::int32_t> Codes(const TKeypadClass& model) {
    const auto& values = model.CurrentMacro().Values;
    return {values.begin(), values.begin() + model.NumOfElements()};
}

// Inserts from position 0 without clearing, so the macro holds exactly these codes only if it was
// empty before.
void SetCodes(TKeypadClass& model, const std::vector<std::int32_t>& codes) {
    std::int32_t pos = 0;
    for (std::int32_t c : codes)
        ASSERT_TRUE(model.InsertByte(pos, c));
}

class KeypadModel : public ::testing::Test {
  protected:
    // Each test gets a new model with no keyboard attached, so keys are read without modifiers
    // unless a test sets a source.
    std::unique_ptr<TKeypadClass> model = std::make_unique<TKeypadClass>();
};

TEST_F(KeypadModel, NewModelIsEmptyWithDefaults) {
    for (int k = 0; k < kKeyCount; ++k) {
        for (int l = 0; l < kLevelCount; ++l) {
            model->setKey(static_cast<std::uint8_t>(k));
            model->setLevel(static_cast<std::uint8_t>(l));
            SCOPED_TRACE("key " + std::to_string(k) + " level " + std::to_string(l));
            EXPECT_EQ(model->NumOfElements(), 0);
            EXPECT_EQ(model->CodeCount(), 0);
            EXPECT_EQ(model->PercentUsed(), 0);
            EXPECT_EQ(model->MakeCodes(), "");
            EXPECT_EQ(model->ReadLastKey(), 0);
            EXPECT_FALSE(model->CanAutoRepeat());
            EXPECT_EQ(model->Keytype(), ktNormal);
            EXPECT_EQ(model->GetMacroName(), "");
            // All slots must be -1 and not just the first, because later insertions rely on an end
            // marker following the codes.
            for (std::int32_t v : model->CurrentMacro().Values)
                ASSERT_EQ(v, -1);
        }
    }
    model->setKey(0);
    model->setLevel(0);
    EXPECT_EQ(model->Key(), 0);
    EXPECT_EQ(model->Level(), 0);
    EXPECT_EQ(model->KeyRollOver(), 2);
    EXPECT_EQ(model->LED1Behavior(), led_VSPower_KBLevel);
    EXPECT_EQ(model->LED2Behavior(), ledNone);
    EXPECT_EQ(model->LED3Behavior(), ledNone);
    EXPECT_EQ(model->CharacterPacing(), 2);
    EXPECT_EQ(model->DownloadDelay(), 10);
    EXPECT_EQ(model->OpMode(), 0);
    EXPECT_EQ(model->CmdPrefix(), 0x40);
    EXPECT_EQ(model->BaudRate(), 3);
    EXPECT_EQ(model->WordFormat(), 8);
    EXPECT_EQ(model->CdcSerialNo(), 1);
    EXPECT_FALSE(model->bViewInHex);
}

// Everything is first moved off its default, since a value that was never changed could not show a
// missing reset. The hex view flag is the exception that must keep its value.
TEST_F(KeypadModel, InitializeResetsEverythingButTheView) {
    model->setKey(7);
    model->setLevel(1);
    FillPlain(*model, 3);
    model->setCanAutoRepeat(true);
    model->setKeytype(ktToggle);
    model->SetMacroName("name");
    model->setKeyRollOver(6);
    model->setLED1Behavior(led_KBScroll);
    model->setLED2Behavior(led_KBMacro);
    model->setLED3Behavior(led_KBPower);
    model->setCharacterPacing(100);
    model->setDownloadDelay(200);
    model->setOpMode(0x30);
    model->setCmdPrefix(0x23);
    model->setBaudRate(8);
    model->setWordFormat(6);
    model->setCdcSerialNo(9999);
    model->bViewInHex = true;

    model->Initialize();

    EXPECT_EQ(model->Key(), 0);
    EXPECT_EQ(model->Level(), 0);
    EXPECT_TRUE(model->bViewInHex);
    EXPECT_EQ(model->CmdPrefix(), 0x40);
    EXPECT_EQ(model->LED1Behavior(), led_VSPower_KBLevel);
    EXPECT_EQ(model->DownloadDelay(), 10);
    EXPECT_EQ(model->CdcSerialNo(), 1);
    // Initialize went back to key 0 and level 0, so the macro filled above has to be selected
    // again to see that it was emptied.
    model->setKey(7);
    model->setLevel(1);
    EXPECT_EQ(model->NumOfElements(), 0);
    EXPECT_FALSE(model->CanAutoRepeat());
    EXPECT_EQ(model->Keytype(), ktNormal);
    EXPECT_EQ(model->GetMacroName(), "");
}

// Keys run from 0 to 47 and levels from 0 to 1. A write outside the range leaves the earlier
// selection in place and reports nothing.
TEST_F(KeypadModel, KeyAndLevelIgnoreOutOfRangeWrites) {
    model->setKey(47);
    EXPECT_EQ(model->Key(), 47);
    model->setKey(48);
    EXPECT_EQ(model->Key(), 47);
    model->setKey(255);
    EXPECT_EQ(model->Key(), 47);
    model->setLevel(1);
    EXPECT_EQ(model->Level(), 1);
    model->setLevel(2);
    EXPECT_EQ(model->Level(), 1);
}

// Codes, name and auto-repeat are kept per key and level. Setting them on key 5, level 1 must
// leave level 0 of that key and level 1 of key 4 untouched.
TEST_F(KeypadModel, MacrosBelongToTheirKeyAndLevel) {
    model->setKey(5);
    model->setLevel(1);
    SetCodes(*model, {'a'});
    model->SetMacroName("five/2");
    model->setCanAutoRepeat(true);
    model->setKeytype(ktShift);

    model->setLevel(0);
    EXPECT_EQ(model->NumOfElements(), 0);
    EXPECT_EQ(model->GetMacroName(), "");
    EXPECT_FALSE(model->CanAutoRepeat());
    EXPECT_EQ(model->Keytype(), ktShift); // key type belongs to the key
    model->setKey(4);
    model->setLevel(1);
    EXPECT_EQ(model->NumOfElements(), 0);
    EXPECT_EQ(model->Keytype(), ktNormal);

    // Selecting a key keeps the level, which is still 1 here, so this returns to the macro entered
    // at the start.
    model->setKey(5);
    EXPECT_EQ(model->MakeCodes(), "61");
    EXPECT_EQ(model->GetMacroName(), "five/2");
    EXPECT_TRUE(model->CanAutoRepeat());
}

// The name is neither cut nor converted: the UTF-8 bytes of the accented letter and the euro sign
// come back unchanged, and an empty name is accepted.
TEST_F(KeypadModel, MacroNameIsStoredAsGiven) {
    const std::string name = "Caf\xC3\xA9 \xE2\x82\xAC with a name longer than twenty-five";
    EXPECT_TRUE(model->SetMacroName(name));
    EXPECT_EQ(model->GetMacroName(), name);
    EXPECT_TRUE(model->SetMacroName(""));
    EXPECT_EQ(model->GetMacroName(), "");
}

TEST_F(KeypadModel, CountsBytesPerCodeKind) {
    SetCodes(*model, {'a', 0x1000 + 25, 0x4009, 0x4040, 0});
    EXPECT_EQ(model->NumOfElements(), 5);
    // In order: a plain byte takes 1, a delay 3, a command 2, the literal prefix 2 and the byte 0
    // takes 1. With a capacity of 100 bytes, the 9 bytes are also 9 percent.
    EXPECT_EQ(model->CodeCount(), 1 + 3 + 2 + 2 + 1);
    EXPECT_EQ(model->PercentUsed(), 9);
    EXPECT_EQ(model->ReadLastKey(), 0); // the byte 0 is a code, not the end
    // The five codes have indexes 0 to 4, so index 5 is past the end and shows as a single space.
    EXPECT_EQ(model->GetDisplayValue(5), " ");
}

TEST_F(KeypadModel, FullMacroOfPlainCodes) {
    FillPlain(*model, 100);
    EXPECT_EQ(model->NumOfElements(), 100);
    EXPECT_EQ(model->CodeCount(), 100);
    EXPECT_EQ(model->PercentUsed(), 100);
    EXPECT_EQ(model->ReadLastKey(), 'x');
}

// A delay is written as the prefix, 01 and its low byte: 0x1000 + 25 gives 40 01 19. A command is
// the prefix and its low byte. The 0x40 in the upper half of a stored command is not the prefix
// itself, so with prefix 0x23 the code 0x4009 becomes 23 09 and the literal 0x4040 becomes 23 40.
TEST_F(KeypadModel, MakeCodesWritesTheByteForm) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> codes;
        std::uint8_t prefix;
        const char* text;
    } cases[] = {
        {"mixed", {'a', 0x1000 + 25, 0x4009, 0x4040}, 0x40, "6140011940094040"},
        {"mixed, other prefix", {'a', 0x1000 + 25, 0x4009, 0x4040}, 0x23, "6123011923092340"},
        {"longest delay", {0x1000 + 125}, 0x40, "40017d"},
        {"shortest delay", {0x1000 + 1}, 0x40, "400101"},
        {"delay, other prefix", {0x1000 + 125}, 0x7e, "7e017d"},
        {"all LED commands",
         {0x4005, 0x4006, 0x4007, 0x4008, 0x4009, 0x400A, 0x400B, 0x400C, 0x400D},
         0x40,
         "40054006400740084009400a400b400c400d"},
        {"plain bytes at the edges", {0, 0x40, 0xff, 0x0a}, 0x40, "0040ff0a"},
    };
    for (const auto& c : cases) {
        model->Initialize();
        // Set after Initialize, which would put the prefix back to 0x40.
        model->setCmdPrefix(c.prefix);
        SetCodes(*model, c.codes);
        EXPECT_EQ(model->MakeCodes(), c.text) << c.what;
        // CodeCount has to agree with the bytes really produced, because the room check depends on
        // that count.
        EXPECT_EQ(static_cast<std::int32_t>(model->MacroBytes().size()), model->CodeCount())
            << c.what;
    }
}

// The prefix changes after the codes are entered, yet the bytes use the new one: it is applied
// when writing and is not stored with the codes. The delay 50 becomes 24 01 32.
TEST_F(KeypadModel, MacroBytesFollowThePrefix) {
    SetCodes(*model, {'a', 0x1000 + 50, 0x400C});
    model->setCmdPrefix(0x24);
    EXPECT_EQ(model->MacroBytes(), (std::vector<std::uint8_t>{0x61, 0x24, 0x01, 0x32, 0x24, 0x0C}));
}

// Room checks: the byte count of the new code is compared with the room left.
TEST_F(KeypadModel, RoomCheckAtTheCapacity) {
    // A code fits if the total stays at 100 or below: a delay after 97 bytes gives 100, after 98
    // it would give 101. For keys, the size of the resulting code counts, so key 3 fits after 99
    // bytes as '2' but not with Shift, when it enters the two bytes of 0x4040. A full macro also
    // refuses a key that has no code, which is accepted without effect while there is room.
    struct Case {
        const char* what;
        int filled;
        std::int32_t value;
        bool viaKey;
        bool shift;
        bool fits;
    } cases[] = {
        {"plain byte", 98, 'b', false, false, true},
        {"plain byte", 99, 'b', false, false, true},
        {"plain byte", 100, 'b', false, false, false},
        {"key a", 99, 30, true, false, true},
        {"key a", 100, 30, true, false, false},
        {"delay", 97, 0x1000 + 5, false, false, true},
        {"delay", 98, 0x1000 + 5, false, false, false},
        {"delay", 99, 0x1000 + 5, false, false, false},
        {"delay", 100, 0x1000 + 5, false, false, false},
        {"delay by key", 97, 0x1000 + 5, true, false, true},
        {"delay by key", 98, 0x1000 + 5, true, false, false},
        {"command", 98, 0x4009, false, false, true},
        {"command", 99, 0x4009, false, false, false},
        {"command", 100, 0x4009, false, false, false},
        {"command by key", 98, 0x4009, true, false, true},
        {"command by key", 99, 0x4009, true, false, false},
        {"key 3 with shift", 98, 3, true, true, true},
        {"key 3 with shift", 99, 3, true, true, false},
        {"key 3 with shift", 100, 3, true, true, false},
        {"key 3 without shift", 99, 3, true, false, true},
        {"key without a character", 100, 59, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " after " + std::to_string(c.filled) + " bytes");
        // Shift comes from the latch alone here; both system keys stay off so they can't affect
        // the cases without Shift.
        struct Keyboard final : KeyboardStateSource {
            bool shift = false;
            std::uint8_t GetModifiers() const override { return shift ? 0x01 : 0x00; }
            bool SystemCapsLockOn() const override { return false; }
            bool SystemShiftDown() const override { return false; }
        } keyboard;
        keyboard.shift = c.shift;
        model->Initialize();
        model->setKeyboardState(&keyboard);
        FillPlain(*model, c.filled);
        // Taken before the attempt, to prove that a refused insertion at the front has not shifted
        // or partly written anything.
        const std::string before = model->MakeCodes();
        std::int32_t pos = 0;
        const bool ok = c.viaKey ? model->InsertKey(pos, c.value) : model->InsertByte(pos, c.value);
        // The keyboard lives for one pass of the loop, so the model must let go of its pointer
        // before the pass ends.
        model->setKeyboardState(nullptr);
        EXPECT_EQ(ok, c.fits);
        if (!c.fits) {
            EXPECT_EQ(pos, 0);
            EXPECT_EQ(model->MakeCodes(), before);
        } else {
            EXPECT_LE(model->CodeCount(), 100);
            EXPECT_EQ(pos, 1);
        }
    }
}

// The two-byte code brings 98 bytes to exactly 100. After that even a one-byte code is refused,
// and the last key read is the whole code 0x4040, not its final byte.
TEST_F(KeypadModel, CommandAt98BytesFillsTheMacro) {
    FillPlain(*model, 98);
    std::int32_t pos = 98;
    ASSERT_TRUE(model->InsertByte(pos, 0x4040));
    EXPECT_EQ(model->CodeCount(), 100);
    EXPECT_EQ(model->PercentUsed(), 100);
    for (std::int32_t v : {0x61, 0x1001, 0x4005, 0})
        EXPECT_FALSE(model->InsertByte(pos, v)) << v;
    EXPECT_EQ(model->ReadLastKey(), 0x4040);
}

// A position is brought into the range from 0 to the number of codes, and afterwards points just
// behind the new code: 10 becomes 3 and ends as 4, while -3 becomes 0 and ends as 1.
TEST_F(KeypadModel, InsertionPositions) {
    struct Case {
        const char* what;
        std::int32_t position;
        std::vector<std::int32_t> result;
        std::int32_t positionAfter;
    } cases[] = {
        {"front", 0, {'X', 'a', 'b', 'c'}, 1},
        {"middle", 1, {'a', 'X', 'b', 'c'}, 2},
        {"end", 3, {'a', 'b', 'c', 'X'}, 4},
        {"past the end appends", 10, {'a', 'b', 'c', 'X'}, 4},
        {"far past the end appends", 255, {'a', 'b', 'c', 'X'}, 4},
        {"negative inserts at the front", -3, {'X', 'a', 'b', 'c'}, 1},
    };
    for (const auto& c : cases) {
        model->Initialize();
        SetCodes(*model, {'a', 'b', 'c'});
        std::int32_t pos = c.position;
        EXPECT_TRUE(model->InsertByte(pos, 'X')) << c.what;
        EXPECT_EQ(Codes(*model), c.result) << c.what;
        EXPECT_EQ(pos, c.positionAfter) << c.what;
        // Four codes fill slots 0 to 3, so the end marker must have moved to slot 4.
        EXPECT_EQ(model->CurrentMacro().Values[4], -1) << c.what;
    }
}

TEST_F(KeypadModel, InsertByteTakesValuesAsTheyAre) {
    // No key code table lookup: 30 is the byte 30, not the key "a".
    SetCodes(*model, {30, 3, 0x40, 0x1000, 0x10FF, 0x4040});
    EXPECT_EQ(Codes(*model), (std::vector<std::int32_t>{30, 3, 0x40, 0x1000, 0x10FF, 0x4040}));
}

// The accepted values are 0 to 255, 0x1000 to 0x10FF, 0x4005 to 0x400D and 0x4040; the list tries
// their neighbours. Storing -1 would end the macro early. Such a value still returns true, so a
// caller has to look at pos to learn that nothing was entered.
TEST_F(KeypadModel, InsertByteEntersNothingOutsideTheVocabulary) {
    SetCodes(*model, {'a'});
    for (std::int32_t v : {-1, -2, 256, 0x0FFF, 0x1100, 0x4000, 0x4004, 0x400E, 0x4041}) {
        std::int32_t pos = 0;
        EXPECT_TRUE(model->InsertByte(pos, v)) << v;
        EXPECT_EQ(pos, 0) << v;
        EXPECT_EQ(Codes(*model), std::vector<std::int32_t>{'a'}) << v;
    }
}

// The index counts codes and not bytes: these three codes take five bytes, but index 3 is already
// out of range and returns false. Later codes move down one slot and the freed slot becomes -1
// again.
TEST_F(KeypadModel, RemoveKey) {
    SetCodes(*model, {'a', 0x1000 + 10, 'c'});
    EXPECT_FALSE(model->RemoveKey(3));
    EXPECT_FALSE(model->RemoveKey(255));
    EXPECT_EQ(model->NumOfElements(), 3);

    EXPECT_TRUE(model->RemoveKey(0));
    EXPECT_EQ(Codes(*model), (std::vector<std::int32_t>{0x1000 + 10, 'c'}));
    EXPECT_EQ(model->CurrentMacro().Values[2], -1);

    EXPECT_TRUE(model->RemoveKey(0)); // a delay goes whole
    EXPECT_EQ(Codes(*model), std::vector<std::int32_t>{'c'});
    EXPECT_EQ(model->CodeCount(), 1);

    EXPECT_TRUE(model->RemoveKey(0));
    EXPECT_EQ(model->NumOfElements(), 0);
    EXPECT_FALSE(model->RemoveKey(0));
    EXPECT_EQ(model->ReadLastKey(), 0);
}

// Removing the last code moves nothing down, so this checks that its own slot is cleared and that
// the unused slots beyond it still hold -1.
TEST_F(KeypadModel, RemoveLastOfAFullMacroKeepsTheEndMarker) {
    FillPlain(*model, 100);
    EXPECT_TRUE(model->RemoveKey(99));
    EXPECT_EQ(model->NumOfElements(), 99);
    EXPECT_EQ(model->CurrentMacro().Values[99], -1);
    EXPECT_EQ(model->CurrentMacro().Values[255], -1);
}

TEST_F(KeypadModel, ModifierSetIsAlwaysEmpty) {
    SetCodes(*model, {'a', 0x4009, 0x1001});
    // The counter is an int because a std::uint8_t would wrap to 0 after 255 and the loop would
    // never end.
    for (int i = 0; i < 256; ++i)
        EXPECT_TRUE(model->GetModifierSet(static_cast<std::uint8_t>(i)).Empty()) << i;
}

// Each modifier sets the bit given by its ordinal: left Shift is bit 0 and right Ctrl bit 3, so
// together they make 0x01 + 0x08 = 0x09. The size checks run at compile time and hold the set and
// the enums to one byte.
TEST(ModifierSet, OneBitPerOrdinal) {
    TSetModifierKeys set;
    set.Include(mkLShift);
    set.Include(mkRCtrl);
    EXPECT_EQ(set.Bits, 0x09);
    EXPECT_TRUE(set.Contains(mkRCtrl));
    EXPECT_FALSE(set.Contains(mkLCtrl));
    set.Exclude(mkLShift);
    EXPECT_EQ(set.Bits, 0x08);
    static_assert(sizeof(TSetModifierKeys) == 1);
    static_assert(sizeof(TKeyType) == 1 && sizeof(TLEDBehavior) == 1 && sizeof(TModifierKeys) == 1);
}

} // namespace
