#include "common/SystemErrorText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <string>

namespace tarvo {
namespace {

TEST(SystemErrorText, NamesTheCommonFileErrorsInFixedEnglish) {
    EXPECT_EQ(SystemErrorText(ENOENT), "No such file or directory");
    EXPECT_EQ(SystemErrorText(EACCES), "Permission denied");
    EXPECT_EQ(SystemErrorText(ELOOP), "Too many levels of symbolic links");
    EXPECT_EQ(SystemErrorText(EISDIR), "Is a directory");
    EXPECT_EQ(SystemErrorText(ENOTDIR), "Not a directory");
    EXPECT_EQ(SystemErrorText(ENAMETOOLONG), "File name too long");
    EXPECT_EQ(SystemErrorText(EMFILE), "Too many open files");
}

TEST(SystemErrorText, StaysEnglishWhateverTheLocale) {
    // A translated C library would answer in the language of the environment's
    // locale once a program has set it, as the window toolkit does.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "");
    const std::string text = SystemErrorText(EACCES);
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_EQ(text, "Permission denied");
}

TEST(SystemErrorText, GivesSomeTextForNumbersOutsideTheTable) {
    EXPECT_FALSE(SystemErrorText(0).empty());
    EXPECT_FALSE(SystemErrorText(99999).empty());
}

} // namespace
} // namespace tarvo
