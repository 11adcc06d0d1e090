#include "loader/files/UserDataFileReader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"
#include "tests/support/TestSystem.h"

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
    // Lines ending in a line feed alone (a Linux editor, a mail program or git's
    // line-end conversion) read the same, also mixed with CR LF lines.
    {"LineFeedLineEnds", [] { return HexLines(NewDefinitionImage(48), "\n"); }, 48, 412},
    {"MixedLineEnds",
     [] {
         const Bytes image = NewDefinitionImage(24);
         return HexLines(Bytes(image.begin(), image.begin() + 100), "\n") +
                HexLines(Bytes(image.begin() + 100, image.end()), "\r\n");
     },
     24, 220},
    {"LastLineFeedLineWithoutItsLineEnd",
     [] {
         std::string text = HexLines(NewDefinitionImage(24), "\n");
         text.pop_back();
         return text;
     },
     -2, kUntouched},
    // The last line is not loaded, so the image would end inside the last key
    // record: a cut file.
    {"LastLineWithoutLineEnd",
     [] {
         std::string text = HexLines(NewDefinitionImage(24));
         text.resize(text.size() - 2);
         return text;
     },
     -2, kUntouched},
    {"CutInsideAKeyRecord",
     [] {
         const Bytes image = NewDefinitionImage(24);
         return HexLines(Bytes(image.begin(), image.begin() + 28 + 8 * 10 + 3));
     },
     -2, kUntouched},
    {"CutInsideAMacroBlock",
     [] {
         const Bytes image = ImageWithRecordLikeMacros();
         return HexLines(Bytes(image.begin(), image.end() - 40));
     },
     -2, kUntouched},
    {"CutInsideTheParameterRecord",
     [] {
         const Bytes image = NewDefinitionImage(24);
         return HexLines(Bytes(image.begin(), image.begin() + 20));
     },
     -2, kUntouched},
    // A cut between two key records cannot be told from a shorter image.
    {"CutBetweenKeyRecords",
     [] {
         const Bytes image = NewDefinitionImage(24);
         return HexLines(Bytes(image.begin(), image.begin() + 28 + 8 * 10));
     },
     10, 108},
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
    const std::string content = c.content();
    const auto path = folder.write("pad.hex", content);

    UserDataBuffer buffer;
    buffer.byteCount = kUntouched;
    EXPECT_EQ(ReadUserDataFile(path, buffer), c.result);
    EXPECT_EQ(buffer.byteCount, c.byteCount);

    // The same bytes read from memory give the same.
    UserDataBuffer fromMemory;
    fromMemory.byteCount = kUntouched;
    EXPECT_EQ(ReadUserDataBytes(content, fromMemory), c.result);
    EXPECT_EQ(fromMemory.byteCount, c.byteCount);
    EXPECT_EQ(fromMemory.bytes, buffer.bytes);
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

TEST(ReadUserDataFile, LineFeedLinesGiveTheImageTheEditorWrote) {
    test::TempFolder folder;
    const Bytes image = ImageWithRecordLikeMacros();
    const auto path = folder.write("pad.hex", HexLines(image, "\n"));

    UserDataBuffer buffer;
    ASSERT_EQ(ReadUserDataFile(path, buffer), 24);
    EXPECT_EQ(Bytes(buffer.bytes.begin(), buffer.bytes.begin() + buffer.byteCount), image);
}

TEST(ReadUserDataFile, MissingFileOrFolderGivesMinusOne) {
    test::TempFolder folder;
    UserDataBuffer buffer;
    buffer.byteCount = kUntouched;
    EXPECT_EQ(ReadUserDataFile(folder.file("absent.hex"), buffer), -1);
    EXPECT_EQ(ReadUserDataFile(folder.path(), buffer), -1);
    EXPECT_EQ(buffer.byteCount, kUntouched);
}

// Things that are no regular file are refused before a byte is read, so the
// reader neither hangs on a pipe nor reads without end from a device.
TEST(ReadUserDataFile, PipesDevicesAndHugeFilesAreRefused) {
    test::TempFolder folder;
    const std::string pipe = folder.file("pipe.hex");
    ASSERT_EQ(tarvo::test::MakeNamedPipe(pipe), 0);
    const std::string zero = tarvo::test::LinkToEndlessDevice(folder.file("zero.hex"));
    const std::string huge = folder.write("huge.hex", HexLines(NewDefinitionImage(24)));
    std::filesystem::resize_file(huge, kMaxUserDataFileBytes + 1);

    for (const std::string& path : {pipe, zero, huge}) {
        UserDataBuffer buffer;
        buffer.byteCount = kUntouched;
        EXPECT_EQ(ReadUserDataFile(path, buffer), -1) << path;
        EXPECT_EQ(buffer.byteCount, kUntouched) << path;
    }
}

TEST(ReadUserDataFile, UnreadableFileGivesMinusOne) {
    if (tarvo::test::PermissionsDoNotBind()) {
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
