/*
 * Checks saving a file by way of a temporary one, first the names alone and then on disk.
 * TemporaryNamePrefix builds the start of a temporary name from the target's name, and
 * IsTemporaryNameOf must recognise what was built from it, so the tests give both the same
 * 255-byte limit. The fixture then saves for real in its own folder and lists it afterwards to see
 * that nothing but the targets remains.
 */
#include "common/AtomicFile.h"

#include "common/Utf8Path.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace tarvo {
namespace {

using test::readBytes;
using test::writeBytes;

// The names in a folder, sorted.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(Utf8FromPath(entry.path().filename()));
    // A directory iterator gives its entries in no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(TemporaryName, FitsWheneverTheTargetsNameFits) {
    const std::string cases[] = {
        "pad.ckd", std::string(242, 'a') + ".ckd",            // 246 bytes
        std::string(251, 'b') + ".ckd",                       // 255 bytes
        std::string(240, 'c') + "\xC3\xA9\xC3\xA9\xC3\xA9.x", // UTF-8 near the cut
    };
    for (const std::string& name : cases) {
        SCOPED_TRACE(name.size());
        const std::string prefix = TemporaryNamePrefix(name, 255);
        // The prefix, ".saving-" and six characters.
        EXPECT_LE(prefix.size() + 14, 255u);
        EXPECT_EQ(prefix.front(), '.') << "hidden";
        EXPECT_TRUE(IsTemporaryNameOf(prefix + ".saving-a1b2c3", name, 255));
        // Cut names stay valid UTF-8: the cut never splits a character.
        const std::size_t tilde = prefix.rfind('~');
        // A leading dot, ".saving-" and six characters add 15 bytes, so a name of up to 240 bytes
        // is kept whole. Here pad.ckd is, and the names of 246, 255 and 248 bytes are cut.
        if (name.size() + 15 > 255) {
            ASSERT_NE(tilde, std::string::npos);
            EXPECT_EQ(prefix.size() - tilde, 9u);
            // 0xC3 is the first byte of each two-byte character in the third name; right before
            // the tilde it would be half a character.
            EXPECT_NE(static_cast<unsigned char>(prefix[tilde - 1]), 0xC3);
        } else {
            EXPECT_EQ(prefix, "." + name);
        }
    }
    // Two long names that differ only past the cut get different prefixes.
    const std::string a = std::string(250, 'x') + "1.ckd";
    const std::string b = std::string(250, 'x') + "2.ckd";
    // Both names share their first 250 bytes and a prefix holds at most 241, so the difference has
    // to come from what follows the tilde.
    EXPECT_NE(TemporaryNamePrefix(a, 255), TemporaryNamePrefix(b, 255));
    EXPECT_EQ(TemporaryNamePrefix(a, 255), TemporaryNamePrefix(a, 255));
}

// Two forms count: the dotted one with exactly six lower-case letters or digits, and ".tmp" with
// one to nine digits and nothing after them.
TEST(TemporaryName, RecognisesOnlyTheTargetsOwnTemporaryFiles) {
    struct Case {
        const char* entry;
        bool ours;
    } cases[] = {
        {".pad.ckd.saving-k3x9q0", true},
        {"pad.ckd.tmp123456789", true}, // as earlier versions named them
        {"pad.ckd.tmp7", true},
        {"pad.ckd", false},
        {".pad.ckd.saving-k3x9q", false},
        {".pad.ckd.saving-K3X9Q0", false},
        {".pad.ckd.saving-k3x9q0.bak", false},
        {".pad.hex.saving-k3x9q0", false},
        {".xpad.ckd.saving-k3x9q0", false},
        {"pad.ckd.tmp", false},
        {"pad.ckd.tmp1234567890", false},
        {"pad.ckd.tmp12a", false},
        {"pad.ckd.tmp12.ckd", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsTemporaryNameOf(c.entry, "pad.ckd", 255), c.ours) << c.entry;
}

class AtomicFileTest : public ::testing::Test {
  protected:
    test::TempFolder temp;
};

TEST_F(AtomicFileTest, WritesNamesUpToTheLongestTheFolderTakes) {
    // Each length is past 240, so each temporary name is a cut one; the second save of a name
    // meets an existing target.
    for (std::size_t length : {242u, 243u, 250u, 255u}) {
        SCOPED_TRACE(length);
        const std::string path = temp.file(std::string(length - 4, 'n') + ".ckd");
        ASSERT_TRUE(writeFileAtomically(path, "first").ok());
        const Result again = writeFileAtomically(path, "second");
        ASSERT_TRUE(again.ok()) << again.error();
        EXPECT_EQ(readBytes(path), "second");
    }
    EXPECT_EQ(Names(temp.path()).size(), 4u) << "no temporary file left behind";
    EXPECT_FALSE(writeFileAtomically(temp.file(std::string(256, 'n')), "x").ok());
}

} // namespace
} // namespace tarvo
