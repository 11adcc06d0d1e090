#include "common/AsciiCase.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace tarvo {
namespace {

struct CaseMatch {
    const char* a;
    const char* b;
    bool equal;
};

const CaseMatch kMatches[] = {
    {"untitled.ckd", "UNTITLED.CKD", true},
    {"Untitled.Ckd", "untitled.ckd", true},
    {"ComPort", "COMPORT", true},
    {"I", "i", true},
    {"", "", true},
    {"abc", "abcd", false},
    {"a[", "A{", false},             // only letters fold, not the punctuation beside them
    {"\xC4pfel", "\xE4pfel", false}, // bytes above ASCII are compared as they are
    {"\xC3\x84pfel", "\xC3\xA4pfel", false},
};

TEST(AsciiCaseTest, MatchesLettersWithoutRegardToCase) {
    for (const CaseMatch& m : kMatches) {
        SCOPED_TRACE(std::string(m.a) + " / " + m.b);
        EXPECT_EQ(EqualIgnoringAsciiCase(m.a, m.b), m.equal);
    }
    EXPECT_EQ(AsciiLowered("TarvoLoad.INI \xC4"), "tarvoload.ini \xC4");
}

TEST(AsciiCaseTest, TheUsersLocaleChangesNothing) {
    // Qt programs take the user's locale; in a Turkish one the C library's
    // tolower('I') is not 'i'.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "tr_TR.UTF-8") == nullptr)
        GTEST_SKIP() << "no Turkish locale on this machine";
    const bool equal = EqualIgnoringAsciiCase("UNTITLED.CKD", "untitled.ckd");
    const std::string lowered = AsciiLowered("INI");
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_TRUE(equal);
    EXPECT_EQ(lowered, "ini");
}

} // namespace
} // namespace tarvo
