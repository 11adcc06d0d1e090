// The small text rules of the editor's dialogs: the filter lists handed to the
// file dialogs, the untitled name and the About box's version line.
#include "editor/window/logic/AboutText.h"
#include "editor/window/logic/DialogFilter.h"
#include "editor/window/logic/UntitledName.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

// The text between the bars is taken in turn as description and pattern, so six parts make three
// filters. Descriptions are kept as written, including the double space and the pattern in
// brackets.
TEST(DialogFilter, SplitsIntoDescriptionsAndPatterns) {
    EXPECT_EQ(SplitDialogFilter("Custom Keyboard Definition (*.ckd)|*.ckd"),
              (std::vector<FileFilter>{{"Custom Keyboard Definition (*.ckd)", "*.ckd"}}));
    EXPECT_EQ(SplitDialogFilter("Custom Keyboard Definition  Files|*.ckd"),
              (std::vector<FileFilter>{{"Custom Keyboard Definition  Files", "*.ckd"}}));
    EXPECT_EQ(
        SplitDialogFilter(
            "Keycap Documents (*.doc)|*.doc|Keycap Templates (*.bmp)|*.bmp|All Files (*.*)|*.*"),
        (std::vector<FileFilter>{{"Keycap Documents (*.doc)", "*.doc"},
                                 {"Keycap Templates (*.bmp)", "*.bmp"},
                                 {"All Files (*.*)", "*.*"}}));
}

// A description at the end gets the pattern "*", whether or not a bar follows it. An empty text
// gives an empty list, not one filter with an empty description.
TEST(DialogFilter, AMissingPatternMatchesEverything) {
    EXPECT_EQ(SplitDialogFilter("Anything"), (std::vector<FileFilter>{{"Anything", "*"}}));
    EXPECT_EQ(SplitDialogFilter("Anything|"), (std::vector<FileFilter>{{"Anything", "*"}}));
    EXPECT_EQ(SplitDialogFilter("Text|*.txt|Anything"),
              (std::vector<FileFilter>{{"Text", "*.txt"}, {"Anything", "*"}}));
    EXPECT_TRUE(SplitDialogFilter("").empty());
}

TEST(UntitledName, OnlyTheWholeNameInAnyCase) {
    // The empty name counts as untitled too.
    for (const char* name : {"untitled.ckd", "UNTITLED.CKD", "Untitled.Ckd", "uNtItLeD.cKd", ""})
        EXPECT_TRUE(IsUntitledName(name)) << name;
    // The name is compared as a whole: a folder in front, a space behind or a missing extension
    // makes it a real name.
    for (const char* name :
         {"/home/me/untitled.ckd", "untitled.ckd ", "untitled", "pad.ckd", "untitled.hex"})
        EXPECT_FALSE(IsUntitledName(name)) << name;
}

TEST(AboutText, VersionLine) {
    EXPECT_EQ(VersionLine("1.0.0.0"), "Version 1.0.0");
    EXPECT_EQ(VersionLine("1.0.0"), "Version 1.0.0");
    EXPECT_EQ(VersionLine("2.1"), "Version 2.1");
    EXPECT_EQ(VersionLine(""), "Version NA");
}

} // namespace
} // namespace tarvo
