// TarvoLoad's start as a program: without a display, and with a file it cannot
// read, which ends a command-line run before any keypad is contacted.

#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <stdlib.h>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace tarvo {
namespace {

using test::EnvironmentChanges;
using test::ProgramRun;

const std::string kNoDisplay =
    "TarvoLoad: no display to open the window on; use --cli to work without one.\n";

class LoaderStart : public ::testing::Test {
  protected:
    // The changes are taken by value and the three variables are set last, so a case cannot
    // override them: HOME and the settings folder lie in the test's own temporary folder, and the
    // user's real settings stay out of the run.
    ProgramRun run(const std::vector<std::string>& arguments, EnvironmentChanges changes = {}) {
        changes["HOME"] = home_.path();
        changes["XDG_CONFIG_HOME"] = home_.path() + "/config";
        changes["XDG_RUNTIME_DIR"] = std::nullopt;
        return test::RunProgram(TARVO_BIN_DIR "/TarvoLoad", arguments, changes, home_.path());
    }

    test::TempFolder home_;
};

// One start and its expected end. The name becomes part of the test's name, so it has to be unique
// in the suite and made of letters and digits only.
struct NoDisplayCase {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string err; // the start of standard error
};

class LoaderWithoutDisplay : public LoaderStart,
                             public ::testing::WithParamInterface<NoDisplayCase> {};

// The toolkit would end the program with an abort (134); the program reads its
// arguments first and says what it can.
TEST_P(LoaderWithoutDisplay, SaysSoInOneLine) {
    const ProgramRun result = run(GetParam().arguments, test::WithoutDisplay());
    EXPECT_EQ(result.status, GetParam().status) << result.err;
    // Only as many characters as the case gives are compared, so further output after them does
    // not fail the test; the full text is printed on a mismatch.
    EXPECT_EQ(result.err.substr(0, GetParam().err.size()), GetParam().err) << result.err;
    EXPECT_EQ(result.out, "");
}

// Status 1 stands for a missing display and 2 for unusable arguments. The last three cases have
// both problems and still expect 2, so the arguments are judged before the display is looked for.
// Control characters must come back as visible text: the byte 0x1B as the four characters \x1B, a
// carriage return as \r.
INSTANTIATE_TEST_SUITE_P(
    Starts, LoaderWithoutDisplay,
    ::testing::Values(
        NoDisplayCase{"NoArguments", {}, 1, kNoDisplay},
        NoDisplayCase{"File", {"pad.hex"}, 1, kNoDisplay},
        NoDisplayCase{"X11OnTheCommandLine", {"--platform", "xcb", "pad.hex"}, 1, kNoDisplay},
        NoDisplayCase{
            "UnknownOption",
            {"--bogus"},
            2,
            "TarvoLoad: unknown option '--bogus'\nTry 'TarvoLoad --help' for more information.\n"},
        NoDisplayCase{"UnknownOptionWithControls",
                      {"--x\x1B]0;t\x07\r"},
                      2,
                      "TarvoLoad: unknown option '--x\\x1B]0;t\\x07\\r'\n"
                      "Try 'TarvoLoad --help' for more information.\n"},
        NoDisplayCase{"MissingPicturePath",
                      {"--screenshot"},
                      2,
                      "TarvoLoad: option '--screenshot' needs a file name\n"
                      "Try 'TarvoLoad --help' for more information.\n"}),
    [](const auto& info) { return info.param.name; });

TEST_F(LoaderStart, CommandLineOptionsWithControlsAreShownEscaped) {
    const ProgramRun result = run({"--cli", "--x\x1B[2J\x07"});
    EXPECT_EQ(result.status, 2);
    // Standard error is compared whole here, not just its start. With --cli the option is shown
    // without the quotes that the start without --cli puts round it.
    EXPECT_EQ(result.err, "TarvoLoad: unknown option --x\\x1B[2J\\x07\n"
                          "Try 'TarvoLoad --help' for more information.\n");
    EXPECT_EQ(result.out, "");
}

// A pseudo-terminal standing in for the keypad's port: whatever the loader
// sends arrives at its other end.
class PortWatch {
  public:
    // The other end can be opened only after grantpt and unlockpt have succeeded. On any failure
    // device_ stays empty, which the test checks before it starts the loader. O_NOCTTY keeps the
    // terminal from becoming the test process's controlling one.
    PortWatch() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
            return;
        if (const char* name = ::ptsname(master_))
            device_ = name;
    }
    ~PortWatch() {
        if (master_ >= 0)
            ::close(master_);
    }
    // The object owns the descriptor; a copy would close it a second time.
    PortWatch(const PortWatch&) = delete;
    PortWatch& operator=(const PortWatch&) = delete;

    const std::string& device() const { return device_; }
    // Whether anything was sent to the port.
    bool heardAnything() const {
        // The timeout of 0 means no waiting, so call this after the run has ended. A positive poll
        // result is not enough, since a closed other end can be reported as a hang-up without
        // data; only a byte actually read counts. That byte is consumed.
        pollfd p{master_, POLLIN, 0};
        char byte = 0;
        return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN) != 0 && ::read(master_, &byte, 1) == 1;
    }

  private:
    int master_ = -1;
    std::string device_;
};

struct UnreadableCase {
    const char* name;
    std::string file;    // in the run's folder
    std::string content; // empty: made by the test itself
    std::string failure; // the failure line of its kind
    std::string reason;
};

std::string UpgradeWithBadRecord() {
    // The record in line 3 sums to 0x86 with its checksum, not to 0.
    return "Tarvo test firmware\r\nChecksum = 0x0000\r\n:02200000AABBFF\r\n:00000001FF\r\n";
}

class UnreadableFile : public LoaderStart, public ::testing::WithParamInterface<UnreadableCase> {};

// The reason follows the failure line, and the run ends there: no settings are
// read, no port opened, no keypad contacted.
TEST_P(UnreadableFile, EndsTheRunWithTheReasonBeforeTheKeypad) {
    const UnreadableCase& c = GetParam();
    const std::string path = home_.file(c.file);
    // Cases that a plain write cannot produce are picked by file name: a link to itself, a folder,
    // and a short file stretched to 2097152 bytes, twice the limit named in the expected reason. A
    // case with empty content and any other name creates nothing, which is how the missing files
    // stay missing.
    if (c.file == "loop.hex")
        std::filesystem::create_symlink(path, path);
    else if (c.file == "folder.hex")
        std::filesystem::create_directory(path);
    else if (c.file == "huge.hex")
        std::filesystem::resize_file(home_.write(c.file, "\"40\"\r\n"), 2 * 1024 * 1024);
    else if (!c.content.empty())
        home_.write(c.file, c.content);
    PortWatch port;
    // An empty name would make the later check for silence meaningless, so the test stops here if
    // no pseudo-terminal could be set up.
    ASSERT_FALSE(port.device().empty());

    const ProgramRun result = run({"--cli", "--port", port.device(), path});
    EXPECT_EQ(result.status, 1) << result.out << result.err;
    // Whatever is printed before the heading is ignored, but from there to the end the output must
    // match exactly, so a single further line fails the test. If the heading is absent, substr
    // throws and the test fails that way.
    EXPECT_EQ(result.out.substr(result.out.find("Open data file")),
              "Open data file (from command line):\n" + c.failure + "\n        " + path + ": " +
                  c.reason + ".\n")
        << result.out;
    EXPECT_FALSE(port.heardAnything());
}

// The failure line starts with three asterisks for data files and three dots for upgrades. In the
// bad checksum case the first line of the upgrade file is expected before the failure, so the
// reader has already shown the title when it reaches the bad record.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFile,
    ::testing::Values(
        UnreadableCase{"Missing", "gone.hex", "", "***File read FAILED!",
                       "No such file or directory"},
        UnreadableCase{"LinkLoop", "loop.hex", "", "***File read FAILED!",
                       "Too many levels of symbolic links"},
        UnreadableCase{"Folder", "folder.hex", "", "***File read FAILED!", "Is a directory"},
        UnreadableCase{"TooLarge", "huge.hex", "", "***File read FAILED!",
                       "it is larger than 1048576 bytes"},
        UnreadableCase{"CutRecord", "cut.hex", "\"40\"\r\n\"02\"\r\n\"00\"\r\n",
                       "***File read FAILED!",
                       "it ends inside a record (line 3): the file was cut short"},
        UnreadableCase{"NoKeyRecord", "empty.hex", "\"00\"\r\n", "***File read FAILED!",
                       "it holds no key record"},
        UnreadableCase{"UpgradeMissing", "gone.upg", "", "...File read FAILED!",
                       "No such file or directory"},
        UnreadableCase{"UpgradeBadChecksum", "bad.upg", UpgradeWithBadRecord(),
                       "...Tarvo test firmware\n\n...File read FAILED!", "bad checksum in line 3"}),
    [](const auto& info) { return info.param.name; });

TEST_F(LoaderStart, AFileNameWithControlsIsShownEscaped) {
    // The file is never created; its name only has to reach the error message.
    const std::string name = home_.file("gone\x1B[2J\x07.hex");
    const ProgramRun result = run({"--cli", name});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("        " + home_.file("gone\\x1B[2J\\x07.hex") +
                              ": No such file or directory.\n"),
              std::string::npos)
        << result.out;
    // The escaped form being present does not rule out a raw copy elsewhere, so the whole output
    // is searched for the escape byte.
    EXPECT_EQ(result.out.find('\x1B'), std::string::npos) << result.out;
}

} // namespace
} // namespace tarvo
