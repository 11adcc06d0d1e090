/*
 * Runs the argument parser over a table of command lines and compares the files, the two picture
 * paths and whether an error text came back. Each row becomes a test of its own, named after the
 * row. The arguments are plain strings without a program name, so neither a window nor an
 * application object is needed.
 */
#include "loader/window/LoaderWindowArguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvo::loader {
namespace {

struct ArgumentsCase {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> files;
    std::string screenshot;
    std::string portsScreenshot;
    // Rows that parse leave this out and get false. In a row that sets it, the expected files and
    // paths are not compared.
    bool error = false;
};

const ArgumentsCase kCases[] = {
    {"None", {}, {}, "", ""},
    {"OneFile", {"/tmp/pad.hex"}, {"/tmp/pad.hex"}, "", ""},
    // Split at a blank: the window then takes no file at all.
    {"TwoFilesKeptForTheWindowToRefuse", {"/tmp/my", "pad.hex"}, {"/tmp/my", "pad.hex"}, "", ""},
    {"Screenshot", {"--screenshot", "w.png"}, {}, "w.png", ""},
    {"ScreenshotWithEquals", {"--screenshot=w.png", "a.upg"}, {"a.upg"}, "w.png", ""},
    {"PortsScreenshot", {"a.hex", "--screenshot-ports", "p.png"}, {"a.hex"}, "", "p.png"},
    {"PortsScreenshotWithEquals", {"--screenshot-ports=p.png"}, {}, "", "p.png"},
    {"Both", {"--screenshot", "w.png", "--screenshot-ports", "p.png"}, {}, "w.png", "p.png"},
    {"FileAfterTheEndOfOptions", {"--", "--odd.hex"}, {"--odd.hex"}, "", ""},
    {"ScreenshotWithoutPath", {"--screenshot"}, {}, "", "", true},
    {"ScreenshotEmptyPath", {"--screenshot="}, {}, "", "", true},
    {"PortsScreenshotWithoutPath", {"--screenshot-ports"}, {}, "", "", true},
    {"UnknownOption", {"--fast"}, {}, "", "", true},
};

class LoaderWindowArgumentsTest : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(LoaderWindowArgumentsTest, Parses) {
    const ArgumentsCase& c = GetParam();
    const LoaderWindowArguments parsed = ParseLoaderWindowArguments(c.arguments);
    // A refusal is told by a non-empty error text. Its wording is free: it is printed on a
    // mismatch, never compared.
    EXPECT_EQ(!parsed.error.empty(), c.error) << parsed.error;
    if (c.error)
        return;
    EXPECT_EQ(parsed.files, c.files);
    EXPECT_EQ(parsed.screenshotPath, c.screenshot);
    EXPECT_EQ(parsed.portsScreenshotPath, c.portsScreenshot);
}

INSTANTIATE_TEST_SUITE_P(Loader, LoaderWindowArgumentsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvo::loader
