#include "editor/program/EditorStart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvo {
namespace {

// Which starts write to the shell's console and which open the window: a
// window program on Windows attaches to the console only for the former.
TEST(EditorStartTest, TheArgumentsDecideBetweenTheConsoleAndTheWindow) {
    struct Case {
        std::vector<std::string> arguments;
        EditorStart start;
    };
    const Case cases[] = {
        {{}, EditorStart::Window},
        {{"pad.ckd"}, EditorStart::Window},
        {{"--screenshot", "pad.png", "pad.ckd"}, EditorStart::Window},
        {{"-style", "fusion", "pad.ckd"}, EditorStart::Window}, // the toolkit's own option
        {{"--export", "pad.ckd"}, EditorStart::CommandLine},
        {{"--list", "pad.ckd"}, EditorStart::CommandLine},
        {{"--convert", "in.ckd", "out.ckd"}, EditorStart::CommandLine},
        {{"--labels", "pad.ckd", "pad.pdf", "--paper", "letter"}, EditorStart::CommandLine},
        {{"--help"}, EditorStart::Help},
        {{"pad.ckd", "--version"}, EditorStart::Version},
        {{"--screenshot"}, EditorStart::UsageError},
        {{"--frobnicate", "pad.ckd"}, EditorStart::UsageError},
    };
    for (const Case& c : cases) {
        const EditorStart start = ClassifyEditorStart(c.arguments);
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
        EXPECT_EQ(start, c.start) << shown;
        EXPECT_EQ(WritesToConsole(start), c.start != EditorStart::Window) << shown;
    }
}

} // namespace
} // namespace tarvo
