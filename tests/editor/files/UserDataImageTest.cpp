/*
 * Checks byte by byte the image that UserDataImage builds from a TKeypadClass, and the hex text
 * made from it. An image is a 28-byte parameter record followed by one record per key, each a
 * six-byte head, the level 1 macro block and the level 2 block. The tests set up a fresh keypad,
 * build an image or one piece of it, and compare slices at fixed offsets or whole golden files.
 * The keypad has a current key and level that its key setters act on, so setKey must come before
 * setKeytype; building an image must leave that selection as it was.
 */
#include "editor/files/UserDataImage.h"
#include "tests/editor/files/ModelHelpers.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

using test::PlainBytes;
using test::SetMacro;
using Bytes = std::vector<std::uint8_t>;

// Bytes 5 to 8 are the level key slots, 0x80 where no key fills one, and the last two bytes are
// the serial number in decimal digits, here 0001. ParameterRecordFields uses this record as the
// baseline for every byte a case does not set.
const Bytes kNewParameterRecord = {0x40, 0x01, 0x19, 0xC8, 0x64, 0x80, 0x80, 0x80, 0x80, 0x02,
                                   0x00, 0x01, 0x03, 0x03, 0x08, 0x40, 0x00, 0x00, 0x00, 0x00,
                                   0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01};

// The record of key k inside an image of empty keys before it.
Bytes KeyRecord(const Bytes& image, std::size_t offset, std::size_t size) {
    // Also cuts slices out of parameter records and macro blocks. There is no bounds check, so
    // offset + size must stay within the image.
    return Bytes(image.begin() + static_cast<std::ptrdiff_t>(offset),
                 image.begin() + static_cast<std::ptrdiff_t>(offset + size));
}

TEST(UserDataImageTest, NewDefinitionMatchesTheGoldenFiles) {
    for (int layout : {24, 48}) {
        TKeypadClass keypad;
        const Bytes image = UserDataImage(keypad, layout, LevelKeySlots{});
        EXPECT_EQ(Bytes(image.begin(), image.begin() + 28), kNewParameterRecord);
        // An empty key takes 8 bytes, the six-byte head and a zero length byte for each level,
        // which gives 220 bytes for 24 keys and 412 for 48.
        EXPECT_EQ(image.size(), 28u + 8u * static_cast<unsigned>(layout));
        const std::string golden = "new-" + std::to_string(layout) + "keys.hex";
        EXPECT_EQ(HexFileText(image), test::readBytes(test::GoldenPath(golden))) << golden;
    }
}

TEST(UserDataImageTest, LayoutsOtherThan48AreWrittenWith24Keys) {
    TKeypadClass keypad;
    // 220 is 28 + 24 * 8: a layout of 36 or 0 falls back to 24 keys and is not refused.
    EXPECT_EQ(UserDataImage(keypad, 36, {}).size(), 220u);
    EXPECT_EQ(UserDataImage(keypad, 0, {}).size(), 220u);
}

TEST(UserDataImageTest, KeyRecordsOfTheWorkedExamples) {
    TKeypadClass keypad;
    SetMacro(keypad, 0, 0, {'a', 'b', 0x1032}, /*autoRepeat=*/true);
    const Bytes image = UserDataImage(keypad, 24, {});
    // The three codes become five bytes, because 0x1032 is written as the prefix, 0x01 and 0x32.
    // With the closing zero the length byte is 6. The last 0x00 is the empty level 2 block, so the
    // record has 6 + 1 + 5 + 1 + 1 = 14 bytes.
    EXPECT_EQ(KeyRecord(image, 28, 14), (Bytes{0x40, 0x02, 0x00, 0x00, 0x03, 0x00, 0x06, 0x61, 0x62,
                                               0x40, 0x01, 0x32, 0x00, 0x00}));
    // Keys 1..4 are empty, 8 bytes each.
    EXPECT_EQ(KeyRecord(image, 28 + 14 + 4 * 8, 8),
              (Bytes{0x40, 0x02, 0x05, 0x00, 0x00, 0x05, 0x00, 0x00}));
    EXPECT_EQ(HexFileText(image), test::readBytes(test::GoldenPath("ab200-24keys.hex")));
}

TEST(UserDataImageTest, MacroBlocksByLength) {
    struct Case {
        int length;
        std::uint8_t lengthByte;
        bool closed;
    };
    // The length byte counts the macro and its closing zero, so 1 gives 2 and 99 gives 100 (0x64).
    // At 100 bytes the zero is dropped and the length byte stays 0x64; both of these blocks are
    // 101 bytes long. An empty macro is a lone 0x00.
    for (const Case c : {Case{0, 0x00, false}, Case{1, 0x02, true}, Case{99, 0x64, true},
                         Case{100, 0x64, false}}) {
        const std::vector<std::int32_t> codes = PlainBytes(c.length);
        const Bytes macro(codes.begin(), codes.end());
        Bytes expected{c.lengthByte};
        expected.insert(expected.end(), macro.begin(), macro.end());
        if (c.closed)
            expected.push_back(0x00);

        Bytes block;
        AppendMacroBlock(macro, block);
        EXPECT_EQ(block, expected) << c.length << " bytes";

        // The same block in the image, for level 1 of key 0.
        TKeypadClass keypad;
        SetMacro(keypad, 0, 0, codes);
        const Bytes image = UserDataImage(keypad, 24, {});
        EXPECT_EQ(KeyRecord(image, 28 + 6, block.size()), block) << c.length << " bytes";
        EXPECT_EQ(image[28 + 6 + block.size()], 0x00) << "empty level 2 block follows";
    }
}

TEST(UserDataImageTest, LevelFlagsComeLevel2FirstAndIgnoreAutoRepeatOfEmptyMacros) {
    struct Case {
        bool hasCodes;
        bool autoRepeat;
        std::uint8_t flags;
    };
    // Bit 0 says the level has codes and bit 1 that it repeats, so both together give 3.
    // Auto-repeat without codes must leave 0.
    for (const Case c :
         {Case{false, false, 0}, Case{false, true, 0}, Case{true, false, 1}, Case{true, true, 3}}) {
        for (int level : {0, 1}) {
            TKeypadClass keypad;
            SetMacro(keypad, 0, level, c.hasCodes ? PlainBytes(1) : std::vector<std::int32_t>{},
                     c.autoRepeat);
            const Bytes image = UserDataImage(keypad, 24, {});
            const std::uint8_t level2Flags = image[28 + 3];
            const std::uint8_t level1Flags = image[28 + 4];
            EXPECT_EQ(level == 1 ? level2Flags : level1Flags, c.flags)
                << "level " << level + 1 << " codes " << c.hasCodes << " repeat " << c.autoRepeat;
            // The other level has no macro, so a flag here would mean the two bytes were swapped
            // or mixed.
            EXPECT_EQ(level == 1 ? level1Flags : level2Flags, 0);
        }
    }
}

TEST(UserDataImageTest, ParameterRecordFields) {
    struct Case {
        const char* what;
        void (*set)(TKeypadClass&);
        std::size_t offset;
        Bytes bytes;
    };
    // Pacing is written as half the value, rounded down: 3 gives 1 and 200 gives 100 (0x64). The
    // serial number is packed two decimal digits to a byte with leading zeros, so 907 becomes 09
    // 07. LED values 4 to 6 go in unchanged, while 7, 9 and 200 become 0.
    const Case cases[] = {
        {"pacing 3", [](TKeypadClass& k) { k.setCharacterPacing(3); }, 11, {0x01}},
        {"pacing 200", [](TKeypadClass& k) { k.setCharacterPacing(200); }, 11, {0x64}},
        {"serial 1234", [](TKeypadClass& k) { k.setCdcSerialNo(1234); }, 26, {0x12, 0x34}},
        {"serial 9999", [](TKeypadClass& k) { k.setCdcSerialNo(9999); }, 26, {0x99, 0x99}},
        {"serial 0", [](TKeypadClass& k) { k.setCdcSerialNo(0); }, 26, {0x00, 0x00}},
        {"serial 907", [](TKeypadClass& k) { k.setCdcSerialNo(907); }, 26, {0x09, 0x07}},
        {"LED1 9", [](TKeypadClass& k) { k.setLED1Behavior(TLEDBehavior(9)); }, 12, {0x00}},
        {"LED1 6", [](TKeypadClass& k) { k.setLED1Behavior(led_KBScroll); }, 12, {0x06}},
        {"LED2 5", [](TKeypadClass& k) { k.setLED2Behavior(led_KBPower); }, 16, {0x05}},
        {"LED2 7", [](TKeypadClass& k) { k.setLED2Behavior(TLEDBehavior(7)); }, 16, {0x00}},
        {"LED3 4", [](TKeypadClass& k) { k.setLED3Behavior(led_KBMacro); }, 17, {0x04}},
        {"LED3 200", [](TKeypadClass& k) { k.setLED3Behavior(TLEDBehavior(200)); }, 17, {0x00}},
        {"rollover 6", [](TKeypadClass& k) { k.setKeyRollOver(6); }, 9, {0x06}},
        {"baud 8", [](TKeypadClass& k) { k.setBaudRate(8); }, 13, {0x08}},
        {"word format", [](TKeypadClass& k) { k.setWordFormat(0x15); }, 14, {0x15}},
        {"host mode", [](TKeypadClass& k) { k.setOpMode(0x30); }, 18, {0x30}},
    };
    for (const Case& c : cases) {
        TKeypadClass keypad;
        c.set(keypad);
        const Bytes record = ParameterRecord(keypad, {});
        // Must stop the test on a wrong size, because the slice and the loop below index the
        // record without checking.
        ASSERT_EQ(record.size(), kParameterRecordSize);
        EXPECT_EQ(KeyRecord(record, c.offset, c.bytes.size()), c.bytes) << c.what;
        // Everything else stays as in a new definition.
        for (std::size_t i = 0; i < record.size(); ++i) {
            if (i < c.offset || i >= c.offset + c.bytes.size()) {
                EXPECT_EQ(record[i], kNewParameterRecord[i]) << c.what << " offset " << i;
            }
        }
    }
}

TEST(UserDataImageTest, LevelKeySlotsKeepTheFirstAndTheLastOfEachKind) {
    TKeypadClass keypad;
    for (int key : {2, 7, 11}) {
        keypad.setKey(static_cast<std::uint8_t>(key));
        keypad.setKeytype(ktToggle);
    }
    keypad.setKey(30); // beyond the 24-key layout
    keypad.setKeytype(ktShift);
    keypad.setKey(5);
    keypad.setLevel(1);

    const LevelKeySlots slots24 = NoteLevelKeys(keypad, 24);
    // The slots hold the first toggle, last toggle, first shift and last shift key. Key 7 lies
    // between 2 and 11 and is dropped.
    EXPECT_EQ(slots24, (LevelKeySlots{2, 11, 0x80, 0x80}));
    const Bytes record = ParameterRecord(keypad, slots24);
    EXPECT_EQ(KeyRecord(record, 5, 4), (Bytes{2, 11, 0x80, 0x80}));

    // With 48 keys the walk reaches key 30. A lone shift key fills only the first slot of its
    // pair, and the last stays 0x80.
    EXPECT_EQ(NoteLevelKeys(keypad, 48), (LevelKeySlots{2, 11, 30, 0x80}));
    EXPECT_EQ(keypad.Key(), 5) << "current key kept";
    EXPECT_EQ(keypad.Level(), 1) << "current level kept";
}

TEST(UserDataImageTest, AnotherPrefixStartsEveryRecordAndCommand) {
    TKeypadClass keypad;
    keypad.setCmdPrefix(0x23);
    SetMacro(keypad, 0, 0, {'a', 0x1032, 0x400A});
    const Bytes image = UserDataImage(keypad, 24, {});
    EXPECT_EQ(image[0], 0x23);
    EXPECT_EQ(image[15], 0x40) << "fixed byte, not the prefix";
    // 0x1032 becomes 23 01 32 and 0x400A becomes 23 0A, so with the 'a' there are six code bytes,
    // and the closing zero makes the length 7.
    EXPECT_EQ(KeyRecord(image, 28, 15), (Bytes{0x23, 0x02, 0x00, 0x00, 0x01, 0x00, 0x07, 0x61, 0x23,
                                               0x01, 0x32, 0x23, 0x0A, 0x00, 0x00}));
    for (std::size_t k = 1, offset = 28 + 15; k < 24; ++k, offset += 8)
        EXPECT_EQ(image[offset], 0x23) << "key " << k;
}

TEST(UserDataImageTest, WalkKeepsTheCurrentKeyAndLevel) {
    TKeypadClass keypad;
    keypad.setKey(17);
    keypad.setLevel(1);
    // The result is dropped on purpose: only the effect on the selection matters, and the walk
    // over 48 keys passes key 17.
    UserDataImage(keypad, 48, {});
    EXPECT_EQ(keypad.Key(), 17);
    EXPECT_EQ(keypad.Level(), 1);
}

TEST(WriteImageByteTest, WritesSixByteLines) {
    std::string text;
    for (std::uint8_t value : {0x00, 0x0A, 0x40, 0xC8, 0xFF})
        WriteImageByte(text, value);
    // Each byte becomes two upper-case hex digits in quotes and a CR LF, zero-padded so that every
    // line has the same length.
    EXPECT_EQ(text, "\"00\"\r\n\"0A\"\r\n\"40\"\r\n\"C8\"\r\n\"FF\"\r\n");
}

TEST(HexPathForTest, ReplacesTheLastThreeCharacters) {
    // The cut goes by count and not by the dot: "pad.x" loses "d.x" and becomes "pahex", and a
    // name shorter than three characters is replaced whole.
    const std::pair<const char*, const char*> cases[] = {
        {"pad.ckd", "pad.hex"},
        {"/home/u/Macro Files/pad.CKD", "/home/u/Macro Files/pad.hex"},
        {"pad.x", "pahex"},
        {"ab", "hex"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(HexPathFor(in), out) << in;
}

} // namespace
} // namespace tarvo
