#include "UserDataFileReader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace tarvo {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kPrefix = 0x40;

// The image of a new definition with no macros, byte by byte as the editor
// lays it out: the parameter record, then one empty key record per key.
Bytes NewDefinitionImage(int keys, std::uint8_t prefix = kPrefix) {
    Bytes image = {prefix, 0x01, 0x19, 0xC8, 0x64, 0x80, 0x80, 0x80, 0x80, 0x02,
                   0x00,   0x01, 0x03, 0x03, 0x08, 0x40, 0x00, 0x00, 0x00, 0x00,
                   0x00,   0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01};
    for (int k = 0; k < keys; ++k) {
        const auto key = static_cast<std::uint8_t>(k);
        image.insert(image.end(), {prefix, 0x02, key, 0x00, 0x00, key, 0x00, 0x00});
    }
    return image;
}

// One line per byte: quote, two hex digits, quote, line end.
std::string HexLines(const Bytes& image, const char* lineEnd = "\r\n", bool lowercase = false) {
    std::string text;
    char line[8];
    for (std::uint8_t byte : image) {
        std::snprintf(line, sizeof line, lowercase ? "\"%02x\"%s" : "\"%02X\"%s", byte, lineEnd);
        text += line;
    }
    return text;
}

Bytes Padded(Bytes image, std::size_t size) {
    image.resize(size, 0x00);
    return image;
}

// A 24-key image whose last key has macros made of bytes that look like key
// records (40 02 2F would be key 47); a level 2 macro of exactly 100 bytes
// has no closing zero. The walker must skip both by their length bytes.
Bytes ImageWithRecordLikeMacros() {
    Bytes image = NewDefinitionImage(23);
    image.insert(image.end(), {kPrefix, 0x02, 23, 0x01, 0x01, 23});
    image.insert(image.end(), {0x04, 0x40, 0x02, 0x2F, 0x00}); // level 1: 3 bytes + closing 0
    image.push_back(100);                                      // level 2: 100 bytes, no 0
    for (int i = 0; i < 100; ++i) {
        image.push_back(i % 2 == 0 ? 0x40 : 0x02);
    }
    return image;
}

constexpr int kUntouched = 777; // byte count left in the buffer before a read

struct Case {
    const char* name;
    std::function<std::string()> content;
    int result;
    int byteCount; // kUntouched when the read must leave the count alone
};

const Case kCases[] = {
    {"NewImageOf24Keys", [] { return HexLines(NewDefinitionImage(24)); }, 24, 220},
    {"NewImageOf48Keys", [] { return HexLines(NewDefinitionImage(48)); }, 48, 412},
    {"LowercaseDigits", [] { return HexLines(NewDefinitionImage(24), "\r\n", true); }, 24, 220},
    {"ParameterRecordOnly", [] { return HexLines(NewDefinitionImage(0)); }, 0, 28},
    {"OnlyKeyZero", [] { return HexLines(NewDefinitionImage(1)); }, 0, 36},
    {"OtherCommandPrefix", [] { return HexLines(NewDefinitionImage(24, 0x23)); }, 0, 220},
    {"EmptyFile", [] { return std::string(); }, 0, 0},
    {"MacroBytesAreNotTakenForRecords", [] { return HexLines(ImageWithRecordLikeMacros()); }, 24,
     static_cast<int>(ImageWithRecordLikeMacros().size())},
    // A key number of 48 or more is still noted, but ends the record.
    {"KeyNumberAboveTheLayout",
     [] {
         return HexLines(NewDefinitionImage(0)) + HexLines({kPrefix, 0x02, 0x30, 0, 0, 0x30, 0, 0});
     },
     49, 36},
    {"LastLineWithoutLineEnd",
     [] {
         std::string text = HexLines(NewDefinitionImage(24));
         text.resize(text.size() - 2);
         return text;
     },
     24, 219},
    {"SixByteLineOfOtherTextIsSkipped",
     [] {
         const std::string lines = HexLines(NewDefinitionImage(24));
         return lines.substr(0, 6 * 28) + "abcd\r\n" + lines.substr(6 * 28);
     },
     24, 220},
    {"MostLinesTheBufferTakes", [] { return HexLines(Padded(NewDefinitionImage(24), 10751)); }, 24,
     10751},
    {"OneLineTooMany", [] { return HexLines(Padded(NewDefinitionImage(24), 10752)); }, -3,
     kUntouched},
    {"FarTooManyLines", [] { return HexLines(Padded(NewDefinitionImage(24), 12000)); }, -3,
     kUntouched},
};

class ReadUserDataFileCase : public testing::TestWithParam<Case> {};

TEST_P(ReadUserDataFileCase, ResultAndByteCount) {
    const Case& c = GetParam();
    test::TempFolder folder;
    const auto path = folder.write("pad.hex", c.content());

    UserDataBuffer buffer;
    buffer.byteCount = kUntouched;
    EXPECT_EQ(ReadUserDataFile(path, buffer), c.result);
    EXPECT_EQ(buffer.byteCount, c.byteCount);
}

INSTANTIATE_TEST_SUITE_P(Files, ReadUserDataFileCase, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadUserDataFile, BufferHoldsTheImageInFileOrder) {
    test::TempFolder folder;
    const Bytes image = ImageWithRecordLikeMacros();
    const auto path = folder.write("pad.hex", HexLines(image, "\r\n", true));

    UserDataBuffer buffer;
    ASSERT_EQ(ReadUserDataFile(path, buffer), 24);
    ASSERT_EQ(buffer.byteCount, static_cast<int>(image.size()));
    EXPECT_EQ(Bytes(buffer.bytes.begin(), buffer.bytes.begin() + buffer.byteCount), image);
}

// Lines of five bytes shift the six-byte pieces: only every sixth line starts a
// piece with its quote, so those lines alone are loaded and the keys are lost.
TEST(ReadUserDataFile, LineFeedOnlyLinesLoseLines) {
    test::TempFolder folder;
    const Bytes image = NewDefinitionImage(24);
    const auto path = folder.write("pad.hex", HexLines(image, "\n"));

    UserDataBuffer buffer;
    EXPECT_NE(ReadUserDataFile(path, buffer), 24);
    ASSERT_EQ(buffer.byteCount, 37); // lines 0, 6, ..., 216
    for (int i = 0; i < buffer.byteCount; ++i) {
        EXPECT_EQ(buffer.bytes[static_cast<std::size_t>(i)], image[static_cast<std::size_t>(6 * i)])
            << "byte " << i;
    }
}

TEST(ReadUserDataFile, MissingFileOrFolderGivesMinusOne) {
    test::TempFolder folder;
    UserDataBuffer buffer;
    buffer.byteCount = kUntouched;
    EXPECT_EQ(ReadUserDataFile(folder.file("absent.hex"), buffer), -1);
    EXPECT_EQ(ReadUserDataFile(folder.path(), buffer), -1);
    EXPECT_EQ(buffer.byteCount, kUntouched);
}

TEST(ReadUserDataFile, UnreadableFileGivesMinusOne) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "file permissions do not bind the super-user";
    }
    test::TempFolder folder;
    const auto path = folder.write("pad.hex", HexLines(NewDefinitionImage(24)));
    ::chmod(path.c_str(), 0);
    UserDataBuffer buffer;
    EXPECT_EQ(ReadUserDataFile(path, buffer), -1);
}

} // namespace
} // namespace tarvo
