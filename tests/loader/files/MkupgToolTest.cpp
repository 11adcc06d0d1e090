/*
 * Runs the tarvo-mkupg program through the shell and judges it by its exit status, its standard
 * error and the file it leaves. A test writes its input with writePlain, passes quoted paths to
 * run, and then has readBack load out.upg through the loader's own ReadUpgradeFile, so that the
 * tool and the reader are checked against each other. The fixture's temporary folder holds all
 * these files, and readBack has something to read only after a run that succeeded.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "loader/files/FirmwareFormat.h"
#include "loader/files/UpgradeFileReader.h"
#include "tests/support/TempFolder.h"

namespace tarvo {
namespace {

const std::string kTool = TARVO_BIN_DIR "/tarvo-mkupg";

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        // Nothing can be escaped inside single quotes, so a quote closes the string, adds an
        // escaped quote and opens a new string: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

class MkupgTool : public testing::Test {
  protected:
    // Runs the tool with the arguments (already quoted) and returns its exit
    // status; its standard error goes to errors().
    int run(const std::string& arguments) {
        const std::string command =
            Quoted(kTool) + " " + arguments + " 2>" + Quoted(folder_.file("stderr.txt"));
        const int status = std::system(command.c_str());
        // A shell that was ended by a signal has no exit status; -1 then matches neither the 0 nor
        // the 1 the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string errors() const {
        std::ifstream in(folder_.file("stderr.txt"));
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string path(const char* name) const { return Quoted(folder_.file(name)); }

    std::string writePlain(std::size_t size) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) {
            // The cast keeps the low eight bits, so the values wrap: byte 20 holds 260 - 256 = 4.
            // The test that reads the image back computes the same formula.
            bytes[i] = static_cast<char>(i * 13);
        }
        folder_.write("plain.bin", bytes);
        return path("plain.bin");
    }

    int readBack(std::vector<std::string>& log) {
        return ReadUpgradeFile(folder_.file("out.upg"), image_,
                               [&log](std::string_view text) { log.emplace_back(text); });
    }

    test::TempFolder folder_;
    FirmwareImage image_;
};

TEST_F(MkupgTool, BuildsAFileTheReaderAccepts) {
    const std::string plain = writePlain(300);
    ASSERT_EQ(run("--title 'My keypad firmware' --version 2.3 " + plain + " " + path("out.upg")), 0)
        << errors();

    std::vector<std::string> log;
    ASSERT_EQ(readBack(log), 0);
    // The major number fills the high four bits and the minor number the low four, so 2.3 is
    // stored as 0x23.
    EXPECT_EQ(image_.version, 0x23);
    EXPECT_EQ(log, std::vector<std::string>{"\r\n...My keypad firmware\r\n"});
    for (std::size_t i = 0; i < 300; ++i) {
        EXPECT_EQ(UnscrambleImageByte(image_.bytes[kFirmwareFirstAddress + i]),
                  static_cast<std::uint8_t>(i * 13));
    }
}

TEST_F(MkupgTool, DefaultTitleNamesTheVersion) {
    ASSERT_EQ(run("--version 15.0 " + writePlain(10) + " " + path("out.upg")), 0) << errors();
    std::vector<std::string> log;
    ASSERT_EQ(readBack(log), 0);
    EXPECT_EQ(image_.version, 0xF0);
    EXPECT_EQ(log, std::vector<std::string>{"\r\n...Tarvo firmware 15.0\r\n"});
}

TEST_F(MkupgTool, BadArgumentsAndOversizedInputFailWithAMessage) {
    const std::string plain = writePlain(10);
    const std::string out = path("out.upg");
    folder_.write("big.bin", std::string(kFirmwareAreaSize + 1, 'x'));
    const std::string cases[] = {
        "",
        plain + " " + out,
        "--version 1.2 " + plain,
        "--version 1.2 " + plain + " " + out + " extra",
        "--version 16.0 " + plain + " " + out,
        "--version 1 " + plain + " " + out,
        "--version 1.2 --colour red " + plain + " " + out,
        "--version 1.2 " + path("absent.bin") + " " + out,
        "--version 1.2 " + path("big.bin") + " " + out,
        "--title " + Quoted(std::string(200, 'T')) + " --version 1.2 " + plain + " " + out,
        "--version",
    };
    for (const std::string& arguments : cases) {
        // A file left by an earlier case would make the last check fail for the wrong reason.
        std::filesystem::remove(folder_.file("out.upg"));
        EXPECT_EQ(run(arguments), 1) << arguments;
        // The redirection empties stderr.txt at the start of each run, so this message belongs to
        // the current case.
        EXPECT_FALSE(errors().empty()) << arguments;
        EXPECT_FALSE(std::filesystem::exists(folder_.file("out.upg"))) << arguments;
    }
}

} // namespace
} // namespace tarvo
