/*
 * Checks how the window's command line is read into a definition path, a screenshot path and an
 * error text. Each case is one argument list with the result it should give; the cases run as
 * separate tests, named after their name field.
 */
#include "editor/window/logic/WindowArguments.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tarvo {
namespace {

struct ArgumentsCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::vector<std::string> arguments;
    std::string definition;
    std::string screenshot;
    bool error;
};

void PrintTo(const ArgumentsCase& c, std::ostream* out) {
    *out << c.name;
}

class WindowArgumentsTest : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(WindowArgumentsTest, ReadsTheCommandLine) {
    const ArgumentsCase& c = GetParam();
    const WindowArguments parsed = ParseWindowArguments(c.arguments);
    // Only whether there is an error is compared, not its wording; the text is printed when the
    // check fails.
    EXPECT_EQ(!parsed.error.empty(), c.error) << parsed.error;
    // After an error the paths are not compared, so the cases with an error leave them empty.
    if (!c.error) {
        EXPECT_EQ(parsed.definitionPath, c.definition);
        EXPECT_EQ(parsed.screenshotPath, c.screenshot);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowArgumentsTest,
    testing::Values(
        ArgumentsCase{"Nothing", {}, "", "", false},
        ArgumentsCase{"Definition", {"pad.ckd"}, "pad.ckd", "", false},
        ArgumentsCase{"FurtherPathsIgnored", {"a.ckd", "b.ckd"}, "a.ckd", "", false},
        ArgumentsCase{"Screenshot", {"--screenshot", "x.png"}, "", "x.png", false},
        ArgumentsCase{
            "ScreenshotWithEquals", {"--screenshot=x.png", "a.ckd"}, "a.ckd", "x.png", false},
        ArgumentsCase{"ScreenshotAfterDefinition",
                      {"a.ckd", "--screenshot", "x.png"},
                      "a.ckd",
                      "x.png",
                      false},
        ArgumentsCase{"ToolkitOptionsPassedOver", {"-reverse", "a.ckd"}, "a.ckd", "", false},
        ArgumentsCase{"ScreenshotWithoutPath", {"--screenshot"}, "", "", true},
        ArgumentsCase{"ScreenshotEmptyPath", {"--screenshot="}, "", "", true},
        ArgumentsCase{"UnknownOption", {"--frobnicate"}, "", "", true}),
    [](const testing::TestParamInfo<ArgumentsCase>& info) { return info.param.name; });

} // namespace
} // namespace tarvo
