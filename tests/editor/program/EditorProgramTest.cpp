// KeywrightTarvo started as a program, with and without a display.

#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tarvo {
namespace {

using test::EnvironmentChanges;
using test::ProgramRun;

// The whole message with its final newline is the expected start of standard error, so a change in
// the program's wording has to be made here too.
const std::string kNoDisplay = "KeywrightTarvo: no display to open the window on; use --export, "
                               "--convert, --list or --labels to work without one.\n";

// GoogleTest builds a new fixture object for every test and every parameter case, so files written
// under one home folder are not seen by another.
class EditorProgram : public ::testing::Test {
  protected:
    // `changes` is a copy, and the three settings below are assigned last, so they win over
    // entries of the same name from the caller. They point the program at the test's own home and
    // configuration folders rather than those of the person running the tests.
    ProgramRun run(const std::vector<std::string>& arguments, EnvironmentChanges changes) {
        changes["HOME"] = home_.path();
        changes["XDG_CONFIG_HOME"] = home_.path() + "/config";
        changes["XDG_RUNTIME_DIR"] = std::nullopt;
        // TARVO_BIN_DIR has to be a string literal, since it is joined to the program name at
        // compile time.
        return test::RunProgram(TARVO_BIN_DIR "/KeywrightTarvo", arguments, changes, home_.path());
    }

    std::string definition(const std::string& name, const std::string& text) {
        return home_.write(name, text);
    }

    test::TempFolder home_;
};

struct NoDisplayCase {
    // Becomes the last part of the test's name, so it must be unique in the list and hold just
    // letters, digits and underscores.
    const char* name;
    std::vector<std::string> arguments;
    // Set on top of the environment without a display.
    EnvironmentChanges extra;
    int status;
    std::string err; // the start of standard error
};

class EditorWithoutDisplay : public EditorProgram,
                             public ::testing::WithParamInterface<NoDisplayCase> {};

// The toolkit would end the program with an abort; the program says why it
// cannot open its window, and a wrong command line is still one.
TEST_P(EditorWithoutDisplay, SaysSoInOneLine) {
    EnvironmentChanges changes = test::WithoutDisplay();
    // These assignments come after WithoutDisplay, so a case that sets QT_QPA_PLATFORM replaces
    // whatever value was there.
    for (const auto& [name, value] : GetParam().extra)
        changes[name] = value;
    const ProgramRun result = run(GetParam().arguments, changes);
    EXPECT_EQ(result.status, GetParam().status) << result.err;
    // substr stops at the end of a shorter text, so empty or cut-off output fails the comparison
    // instead of throwing. Text after the expected start is accepted.
    EXPECT_EQ(result.err.substr(0, GetParam().err.size()), GetParam().err) << result.err;
    EXPECT_EQ(result.out, "");
}

// Status 1 stands for a missing display and 2 for a command line that is wrong. The last three
// cases also run without a display, so their status 2 shows that the arguments are judged first.
// In UnknownOptionWithControls the argument holds real escape, bell and carriage return
// characters, while the expected message spells them out as \x1B, \x07 and \r, so they never reach
// the terminal raw.
INSTANTIATE_TEST_SUITE_P(
    Starts, EditorWithoutDisplay,
    ::testing::Values(
        NoDisplayCase{"NoArguments", {}, {}, 1, kNoDisplay},
        NoDisplayCase{"Definition", {"pad.ckd"}, {}, 1, kNoDisplay},
        NoDisplayCase{"Screenshot", {"--screenshot", "x.png"}, {}, 1, kNoDisplay},
        NoDisplayCase{"X11AskedFor", {}, {{"QT_QPA_PLATFORM", "xcb"}}, 1, kNoDisplay},
        NoDisplayCase{"WaylandThenX11", {}, {{"QT_QPA_PLATFORM", "wayland;xcb"}}, 1, kNoDisplay},
        NoDisplayCase{"X11OnTheCommandLine", {"-platform", "xcb"}, {}, 1, kNoDisplay},
        NoDisplayCase{"UnknownOption",
                      {"--bogus"},
                      {},
                      2,
                      "KeywrightTarvo: unknown option '--bogus'\n"
                      "Try 'KeywrightTarvo --help' for more information.\n"},
        NoDisplayCase{"UnknownOptionWithControls",
                      {"--x\x1B[2J\x07\r"},
                      {},
                      2,
                      "KeywrightTarvo: unknown option '--x\\x1B[2J\\x07\\r'\n"
                      "Try 'KeywrightTarvo --help' for more information.\n"},
        NoDisplayCase{"MissingPicturePath",
                      {"--screenshot"},
                      {},
                      2,
                      "KeywrightTarvo: option '--screenshot' needs a file name\n"
                      "Try 'KeywrightTarvo --help' for more information.\n"}),
    [](const auto& info) { return info.param.name; });

TEST_F(EditorProgram, CommandsNeedNoDisplay) {
    const std::string pad = definition("pad.ckd", "[GLOBAL_PARAMETERS]\r\nNumber_Of_Keys=24\r\n");
    const ProgramRun result = run({"--list", pad}, test::WithoutDisplay());
    EXPECT_EQ(result.status, 0) << result.err;
    // rfind with position 0 can match nowhere but at the very start, so this checks that the
    // output begins with the key count; the lines after it are free to vary.
    EXPECT_EQ(result.out.rfind("Keys: 24\n", 0), 0u) << result.out;
}

// The label sheet is drawn without a display, and the toolkit's notes about
// its surroundings stay off the terminal.
TEST_F(EditorProgram, WritesLabelSheetsWithoutADisplay) {
    const std::string pad = definition("pad.ckd", "[GLOBAL_PARAMETERS]\r\nNumber_Of_Keys=48\r\n"
                                                  "[KEY0]\r\nLevel_1_Name=Copy\r\n");
    // The space in the name checks that the path stays one argument and is reported unchanged.
    const std::string pdf = home_.file("pad labels.pdf");
    const ProgramRun result =
        run({"--labels", pad, pdf, "--paper", "letter"}, test::WithoutDisplay());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "Wrote " + pdf + "\n");
    EXPECT_EQ(result.err, "");
    std::ifstream file(pdf, std::ios::binary);
    // Filled with null characters first: if the file is missing or shorter than five bytes, some
    // remain and the comparison below fails.
    std::string start(5, '\0');
    file.read(start.data(), 5);
    EXPECT_EQ(start, "%PDF-");

    // 30 mm is above the 18.6 mm that the message gives as the limit, so the command must refuse.
    // The file name differs from the first sheet's, so that finding no file proves nothing was
    // written by this run.
    const ProgramRun tooLarge =
        run({"--labels", pad, home_.file("big.pdf"), "--size", "30", "--paper", "letter"},
            test::WithoutDisplay());
    EXPECT_EQ(tooLarge.status, 1);
    EXPECT_EQ(tooLarge.err, "KeywrightTarvo: Inserts of 30 mm for the 48-key keypad do not fit "
                            "on Letter paper; at most 18.6 mm fit.\n");
    EXPECT_FALSE(std::filesystem::exists(home_.file("big.pdf")));
}

// A definition that fails to load would show a box that waits for an answer:
// the picture is taken all the same, the reason goes to standard error, and
// the failure shows in the exit status.
TEST_F(EditorProgram, APictureWithABadDefinitionWaitsForNoBox) {
    const std::string bad = definition("bad.ckd", "[GLOBAL_PARAMETERS]\r\n[KEYX]\r\n");
    const std::string picture = home_.file("bad.png");
    // Qt's offscreen platform lets the window be built and drawn without a display.
    const ProgramRun result =
        run({bad, "--screenshot", picture}, {{"QT_QPA_PLATFORM", "offscreen"}});
    EXPECT_EQ(result.status, 1) << result.err;
    // Searched for anywhere in standard error, so other lines may come before or after it.
    EXPECT_NE(result.err.find("KeywrightTarvo: Error: " + bad + ": [KEYX] is not a key section\n"),
              std::string::npos)
        << result.err;
    EXPECT_TRUE(std::filesystem::exists(picture));

    // The same command with a definition that loads must end with 0, which ties the status 1 above
    // to the bad definition and not to taking the picture.
    const std::string good = definition("good.ckd", "[GLOBAL_PARAMETERS]\r\nNumber_Of_Keys=24\r\n");
    const ProgramRun fine =
        run({good, "--screenshot", home_.file("good.png")}, {{"QT_QPA_PLATFORM", "offscreen"}});
    EXPECT_EQ(fine.status, 0) << fine.err;
    EXPECT_TRUE(std::filesystem::exists(home_.file("good.png")));
}

} // namespace
} // namespace tarvo
