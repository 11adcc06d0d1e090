// The small text rules of the editor's dialogs: the filter lists handed to the
// file dialogs, the untitled name and the About box's version line.
#include "AboutText.h"
#include "DialogFilter.h"
#include "UntitledName.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(DialogFilter, KeepsDescriptionsThatShowTheirPattern) {
    const NameFilters open = ToNameFilters("Custom Keyboard Definition (*.ckd)|*.ckd");
    EXPECT_EQ(open.filters, std::vector<std::string>{"Custom Keyboard Definition (*.ckd)"});
    EXPECT_FALSE(open.hideDetails);

    const NameFilters labels = ToNameFilters(
        "Keycap Documents (*.doc)|*.doc|Keycap Templates (*.bmp)|*.bmp|All Files (*.*)|*.*");
    EXPECT_EQ(labels.filters,
              (std::vector<std::string>{"Keycap Documents (*.doc)", "Keycap Templates (*.bmp)",
                                        "All Files (*.*)"}));
    EXPECT_FALSE(labels.hideDetails);
}

TEST(DialogFilter, AddsThePatternAndHidesIt) {
    const NameFilters save = ToNameFilters("Custom Keyboard Definition  Files|*.ckd");
    EXPECT_EQ(save.filters, std::vector<std::string>{"Custom Keyboard Definition  Files (*.ckd)"});
    EXPECT_TRUE(save.hideDetails);

    EXPECT_EQ(ToNameFilters("Anything").filters, std::vector<std::string>{"Anything (*)"});
    EXPECT_TRUE(ToNameFilters("").filters.empty());
}

TEST(UntitledName, OnlyTheWholeNameInAnyCase) {
    for (const char* name : {"untitled.ckd", "UNTITLED.CKD", "Untitled.Ckd", "uNtItLeD.cKd", ""})
        EXPECT_TRUE(IsUntitledName(name)) << name;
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
