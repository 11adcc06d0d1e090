// The filter entries a Qt file dialog takes, made from a dialog's filter list.
#include "desktop/NameFilters.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(NameFilters, KeepsDescriptionsThatShowTheirPattern) {
    const NameFilters open = ToNameFilters({{"Custom Keyboard Definition (*.ckd)", "*.ckd"}});
    EXPECT_EQ(open.filters, std::vector<std::string>{"Custom Keyboard Definition (*.ckd)"});
    EXPECT_FALSE(open.hideDetails);

    const NameFilters labels = ToNameFilters({{"Keycap Documents (*.doc)", "*.doc"},
                                              {"Keycap Templates (*.bmp)", "*.bmp"},
                                              {"All Files (*.*)", "*.*"}});
    EXPECT_EQ(labels.filters,
              (std::vector<std::string>{"Keycap Documents (*.doc)", "Keycap Templates (*.bmp)",
                                        "All Files (*.*)"}));
    EXPECT_FALSE(labels.hideDetails);
}

TEST(NameFilters, AddsThePatternAndHidesIt) {
    const NameFilters save = ToNameFilters({{"Custom Keyboard Definition  Files", "*.ckd"}});
    EXPECT_EQ(save.filters, std::vector<std::string>{"Custom Keyboard Definition  Files (*.ckd)"});
    EXPECT_TRUE(save.hideDetails);

    // A pattern in the middle of the description is not its pattern shown.
    const NameFilters middle = ToNameFilters({{"Hex (*.hex) files", "*.hex"}});
    EXPECT_EQ(middle.filters, std::vector<std::string>{"Hex (*.hex) files (*.hex)"});

    // One entry without its pattern hides the details of all.
    const NameFilters mixed = ToNameFilters({{"Hex (*.hex)", "*.hex"}, {"Anything", "*"}});
    EXPECT_EQ(mixed.filters, (std::vector<std::string>{"Hex (*.hex)", "Anything (*)"}));
    EXPECT_TRUE(mixed.hideDetails);

    EXPECT_TRUE(ToNameFilters({}).filters.empty());
    EXPECT_FALSE(ToNameFilters({}).hideDetails);
}

} // namespace
} // namespace tarvo
