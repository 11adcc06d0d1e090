/*
 * Checks how COM port names and numbers are turned into device paths. Names are parsed to a
 * number; a number is then resolved through a link in the settings folder or, without one, by its
 * place in the list of serial devices found. The fixture builds a small tree of settings, device
 * and system folders before each test, and the tests fill it and pass its paths in, so results do
 * not depend on the machine's own ports. Tests without the fixture cover the parsing, the help
 * text and the lookup on the real system.
 */
#include "loader/serial/ComPortNames.h"
#include "loader/serial/SystemSerialDevice.h"
#include "tests/support/TestSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace tarvo {
namespace {

namespace fs = std::filesystem;

// A settings folder and a fake device folder of their own for each test.
class ComPortNamesTest : public ::testing::Test {
  protected:
    // The process number and test name keep parallel runs apart. The folder is removed first
    // because a run that ended early may have left one under the same name, and its files would
    // show up as extra devices.
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("tarvo-com-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "settings" / "ports");
        fs::create_directories(root / "dev");
        fs::create_directories(root / "sys");
        dirs = {(root / "dev").string(), (root / "sys").string()};
        settings = (root / "settings").string();
    }
    void TearDown() override { fs::remove_all(root); }

    // Opening the stream is enough to create an empty file; the listing goes by such plain files
    // as well as by real device nodes.
    void Devices(const std::vector<std::string>& names) {
        for (const auto& name : names)
            std::ofstream(root / "dev" / name);
    }
    void UartType(const std::string& name, const char* type) {
        fs::create_directories(root / "sys" / name);
        std::ofstream(root / "sys" / name / "type") << type << "\n";
    }
    std::string Dev(const std::string& name) const { return (root / "dev" / name).string(); }

    fs::path root;
    SerialDeviceDirs dirs;
    std::string settings;
};

// The help texts' account of port names: whole lines that fit the help's width,
// and on each system what that system does (links only where there are links).
TEST(ComPortNameTest, SystemPortHelpIsWholeLinesOfThisSystem) {
    const std::string help = SystemPortHelp();
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(help.back(), '\n');
    // The newline is not counted, so a line of 76 characters passes and one of 77 fails.
    for (std::size_t start = 0; start < help.size();) {
        const std::size_t end = help.find('\n', start);
        EXPECT_LE(end - start, 76u) << help.substr(start, end - start);
        start = end + 1;
    }
    EXPECT_EQ(help.find("ports/COMn") != std::string::npos, tarvo::test::SymbolicLinksWork());
}

// The system's own lookup: no port 0, and none of the last numbers is there
// on a test machine.
TEST(ComPortNameTest, SystemPortDeviceFindsNoPortThatIsNotThere) {
    EXPECT_EQ(SystemPortDevice(0, ""), std::nullopt);
    EXPECT_EQ(SystemPortDevice(-1, ""), std::nullopt);
    EXPECT_EQ(SystemPortDevice(250, ""), std::nullopt);
}

TEST(ComPortNameTest, ParsesBothNameForms) {
    // Both spellings give the bare number; the second, \\.\COM10 once the C++ escapes are undone,
    // is the form Windows needs for ports above 9.
    EXPECT_EQ(ParseComPortName("COM1"), 1);
    EXPECT_EQ(ParseComPortName("COM9"), 9);
    EXPECT_EQ(ParseComPortName("\\\\.\\COM10"), 10);
    EXPECT_EQ(ParseComPortName("\\\\.\\COM255"), 255);
    // The whole text has to match: a trailing space, a sign or a missing number gives no port, and
    // numbering starts at 1.
    for (const char* other : {"COM0", "COM", "COMx", "COM3 ", "COM-1", "/dev/ttyUSB0", "", "LPT1"})
        EXPECT_EQ(ParseComPortName(other), std::nullopt) << other;
}

#ifndef __APPLE__
TEST_F(ComPortNamesTest, NumbersUsbDevicesFirstThenPresentUarts) {
    Devices({"ttyS10", "ttyS2", "ttyS1", "ttyS0", "ttyUSB1", "ttyUSB0", "ttyACM0", "ttyAMA0",
             "ttyUSBx", "tty0", "ttyACM", "console"});
    UartType("ttyS0", "4");
    UartType("ttyS1", "0"); // a node with no chip behind it

    // ttyS10 follows ttyS2 because the numbers are compared as numbers, not as text. ttyS1 is
    // dropped for its type 0, while ttyS2 and ttyS10 have no type file and stay. COM1 is the first
    // entry, so COM6 is ttyS10 and COM7 finds nothing.
    const std::vector<std::string> expected = {Dev("ttyACM0"), Dev("ttyUSB0"), Dev("ttyUSB1"),
                                               Dev("ttyS0"),   Dev("ttyS2"),   Dev("ttyS10")};
    EXPECT_EQ(ListSerialDevices(dirs), expected);
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(ResolveComPort(n, settings, dirs), expected[static_cast<std::size_t>(n - 1)])
            << "COM" << n;
    EXPECT_EQ(ResolveComPort(7, settings, dirs), std::nullopt);
    EXPECT_EQ(ResolveComPort(0, settings, dirs), std::nullopt);
}
#endif

TEST_F(ComPortNamesTest, LinkInTheSettingsFolderWins) {
    if (!tarvo::test::SymbolicLinksWork())
        GTEST_SKIP() << "no symbolic links without privilege";
    Devices({"ttyUSB0", "ttyUSB1"});
    fs::create_symlink("/dev/pts/7", root / "settings" / "ports" / "COM2");
    // A relative target is taken from the folder holding the link and joined without tidying, so
    // the ".." stays in the result. Number 12 also shows that a link works beyond the two devices
    // present.
    fs::create_symlink("../elsewhere/tty", root / "settings" / "ports" / "COM12");

    EXPECT_EQ(ResolveComPort(2, settings, dirs), "/dev/pts/7"); // even though it is missing
    EXPECT_EQ(ResolveComPort(12, settings, dirs),
              (root / "settings" / "ports" / "../elsewhere/tty").string());
#ifndef __APPLE__
    // COM1 has no link and falls back to the list, whose numbering the link for COM2 leaves
    // unchanged.
    EXPECT_EQ(ResolveComPort(1, settings, dirs), Dev("ttyUSB0"));
#endif
}

TEST_F(ComPortNamesTest, NothingToResolveGivesNothing) {
    EXPECT_TRUE(ListSerialDevices(dirs).empty());
    EXPECT_EQ(ResolveComPort(1, settings, dirs), std::nullopt);
    // Folders that do not exist must give the same answer as empty ones, not an exception.
    SerialDeviceDirs missing{(root / "nowhere").string(), (root / "nowhere").string()};
    EXPECT_EQ(ResolveComPort(1, "", missing), std::nullopt);
}

} // namespace
} // namespace tarvo
