// The loader's serial link on the POSIX back end, end to end against the
// keypad simulator on a pseudo-terminal, in real time.

#include "loader/files/UserDataFileReader.h"
#include "loader/serial/KeypadProtocol.h"
#include "loader/serial/SerialDevicePosix.h"
#include "loader/serial/SerialPort.h"
#include "loader/serial/SystemSerialDevice.h"
#include "loader/settings/PortSearch.h"
#include "tests/support/KeypadSimProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace tarvo {
namespace {

namespace fs = std::filesystem;

// The folder macros must be string literals, since they are joined to the text by literal
// concatenation.
const std::string kSimulator = TARVO_BIN_DIR "/tarvo-keypad-sim";
const std::string kImage24 = TARVO_TEST_DATA_DIR "/editor-files/new-24keys.hex";

// A settings folder with the simulator linked as one of its COM ports, and the
// loader's port, protocol and records on top of it.
class SerialSimTest : public ::testing::Test {
  protected:
    // Starts the simulator as COM<number> with extra options, and the loader's
    // side on the system device factory.
    void Start(std::vector<std::string> options, int number = 3) {
        StartWith(std::move(options), number, MakeSystemDeviceFactory(clock, folder.path()));
    }
    // The same, on a device factory that sees no serial device but the links.
    void StartWithoutSystemDevices(std::vector<std::string> options, int number) {
        // Two empty folders take the place of the system's device folders, so serial hardware on
        // the test machine cannot change what a search finds.
        fs::create_directories(folder.file("dev"));
        fs::create_directories(folder.file("sys"));
        StartWith(
            std::move(options), number,
            MakePosixDeviceFactory(clock, folder.path(), {folder.file("dev"), folder.file("sys")}));
    }
    // The link name and settings.ComPort carry the same number, which is how the loader's open
    // reaches the simulator. The simulator has to be running before the port is built over it. The
    // function must return void because ASSERT_TRUE leaves it with a plain return.
    void StartWith(std::vector<std::string> options, int number, SerialDeviceFactory factory) {
        options.insert(options.begin(),
                       {"--link", folder.file("ports/COM" + std::to_string(number))});
        sim = std::make_unique<test::KeypadSimProcess>(kSimulator, std::move(options));
        ASSERT_TRUE(sim->Started());
        settings.ComPort = number;
        port = std::make_unique<SerialPort>(settings, clock, std::move(factory));
        // The protocol fills the fixture's identification record in place. Of the five hooks the
        // first two are set: one gathers log text, the other counts steps; the tests compare both
        // afterwards.
        protocol = std::make_unique<KeypadProtocol>(
            *port, identification, image,
            ProtocolHooks{
                [this](const std::string& text) { log += text; }, [this] { ++steps; }, {}, {}, {}});
    }
    // The byte count is checked here because the download test relies on 220 steps and 220 saved
    // bytes.
    void LoadImage() {
        ASSERT_EQ(ReadUserDataFile(kImage24, image), 24);
        ASSERT_EQ(image.byteCount, 220);
    }

    // Members are destroyed in reverse order: the protocol goes before the port it uses, the port
    // before the simulator, and the folder with the links and logs last.
    test::TempFolder folder;
    RealClock clock;
    PortSettings settings{3, 9600, 8, kOneStopBit, kParityNone, 0};
    KeypadIdentification identification;
    UserDataBuffer image;
    std::unique_ptr<test::KeypadSimProcess> sim;
    std::unique_ptr<SerialPort> port;
    std::unique_ptr<KeypadProtocol> protocol;
    std::string log;
    int steps = 0;
};

// Pairs the simulator's options with the record the loader should build from its replies.
struct IdentityCase {
    const char* name;
    std::vector<std::string> options;
    char connType;
    const char* versionText;
    const char* modelText;
    std::uint8_t firmwareByte;
    std::uint16_t modelCode;
    std::uint8_t keyLayout;
    char bootloaderState;
    std::uint32_t hexValue;
    const char* versionTag;
};

class SerialSimIdentityTest : public SerialSimTest,
                              public ::testing::WithParamInterface<IdentityCase> {};

// EXPECT_STREQ compares up to the terminating zero, so the padding spaces count and a text that
// fills its whole width must still be terminated. The query also has to close the port it opened.
TEST_P(SerialSimIdentityTest, FillsTheRecordFromTheKeypadsReplies) {
    const IdentityCase& c = GetParam();
    Start(c.options);
    protocol->QueryIdentification();

    EXPECT_TRUE(identification.PortOpened);
    EXPECT_EQ(identification.ConnType, c.connType);
    EXPECT_STREQ(identification.VersionText, c.versionText);
    EXPECT_STREQ(identification.ModelText, c.modelText);
    EXPECT_EQ(identification.FirmwareByte, c.firmwareByte);
    EXPECT_EQ(identification.ModelCode, c.modelCode);
    EXPECT_EQ(identification.KeyLayout, c.keyLayout);
    EXPECT_EQ(identification.BootloaderState, c.bootloaderState);
    EXPECT_EQ(identification.HexValue, c.hexValue);
    EXPECT_STREQ(identification.VersionTag, c.versionTag);
    EXPECT_FALSE(port->IsOpen());
}

// Texts come back padded with spaces to 16 characters and the tag to 8: "Sim FW 2.05" gains five,
// "v48" gains five. The second keypad fills both texts completely and uses 255, the largest
// firmware byte. The hex value is read with a 0x prefix as well as with a leading space and none,
// so " C0FFE" gives 0xC0FFE. 24 keys give layout 1 and 48 keys layout 2.
INSTANTIATE_TEST_SUITE_P(
    Keypads, SerialSimIdentityTest,
    ::testing::Values(IdentityCase{"Keys24",
                                   {"--letter", "V", "--version", "Sim FW 2.05", "--model",
                                    "Bench keypad 24", "--firmware", "66", "--keys", "24",
                                    "--bootloader", "y", "--hex-value", "0x1F3", "--tag",
                                    "TAG-0205"},
                                   'V',
                                   "Sim FW 2.05     ",
                                   "Bench keypad 24 ",
                                   66,
                                   0x7324,
                                   1,
                                   'y',
                                   0x1F3,
                                   "TAG-0205"},
                      IdentityCase{"Keys48",
                                   {"--letter", "r", "--version", "0123456789abcdef", "--model",
                                    "Tarvo T48 Keypad", "--firmware", "255", "--keys", "48",
                                    "--bootloader", "N", "--hex-value", " C0FFE", "--tag", "v48"},
                                   'r',
                                   "0123456789abcdef",
                                   "Tarvo T48 Keypad",
                                   255,
                                   0x7348,
                                   2,
                                   'N',
                                   0xC0FFE,
                                   "v48     "}),
    [](const auto& info) { return std::string(info.param.name); });

// The keypad's side of the bootloader entry is the simulator's own reading of
// the keypad's commands, so a wrong guard in the loader shows here.
TEST_F(SerialSimTest, SwitchToBootloaderIsTakenByTheKeypad) {
    const std::string simLog = folder.file("sim.log");
    Start({"--log", simLog});

    EXPECT_EQ(protocol->SwitchToBootloader(), kExchangeDone);

    // The simulator is stopped before its log is read, so no later line can be missed. The absence
    // of "refused" matters as much as the entry line: it shows that no command was turned down on
    // the way.
    sim->Stop(SIGTERM);
    const std::string lines = test::readBytes(simLog);
    EXPECT_NE(lines.find("bootloader entry\n"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("refused"), std::string::npos) << lines;
}

TEST_F(SerialSimTest, DownloadsARealImageEveryByteEchoed) {
    // The image is loaded before the simulator starts, and the step hook must then fire once per
    // byte, 220 times, with no log text.
    LoadImage();
    const std::string saved = folder.file("got.bin");
    Start({"--save-image", saved, "--once"});

    EXPECT_EQ(protocol->WriteUserData(), kExchangeDone);
    EXPECT_EQ(steps, 220);
    EXPECT_EQ(log, "");

    // --once: the simulator ends at the reboot after the download, image saved.
    const int status = sim->Stop(0);
    // The status is in the form of waitpid, so the exit code means something only after WIFEXITED
    // holds; hence the ASSERT.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The length is given explicitly because image bytes may be zero, which would end a plain C
    // string early.
    const std::string expected(reinterpret_cast<const char*>(image.bytes.data()), 220);
    EXPECT_EQ(test::readBytes(saved), expected);
}

// A fault in the simulator, with the result, step count and log text the loader should end with.
struct DownloadFaultCase {
    const char* name;
    std::vector<std::string> options;
    int result;
    int steps;
    const char* log;
};

class SerialSimDownloadFaultTest : public SerialSimTest,
                                   public ::testing::WithParamInterface<DownloadFaultCase> {};

// A step counts a byte whose echo was right. A fault at byte 37 therefore leaves 36 steps, while a
// hang-up after 10 good bytes leaves 10. The port must be closed after a failure too.
TEST_P(SerialSimDownloadFaultTest, StopsAtTheFaultyByte) {
    const DownloadFaultCase& c = GetParam();
    LoadImage();
    Start(c.options);

    EXPECT_EQ(protocol->WriteUserData(), c.result);
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(log, c.log);
    EXPECT_FALSE(port->IsOpen());
}

// A hang-up is reported like a missing echo, with the same result and log text. A wrong echo has
// its own result and logs nothing.
INSTANTIATE_TEST_SUITE_P(
    Faults, SerialSimDownloadFaultTest,
    ::testing::Values(
        DownloadFaultCase{"WrongEcho37", {"--wrong-echo", "37"}, kWriteWrongEcho, 36, ""},
        DownloadFaultCase{"NoEcho37", {"--no-echo", "37"}, kWriteNoEcho, 36, "NV WRITE FAILURE"},
        DownloadFaultCase{
            "HangUpAfter10", {"--hangup-after", "10"}, kWriteNoEcho, 10, "NV WRITE FAILURE"}),
    [](const auto& info) { return std::string(info.param.name); });

// Opening the port succeeds without any answer from the keypad, so PortOpened alone does not show
// that one is there. ConnType staying 0 is what tells a silent line from a keypad.
TEST_F(SerialSimTest, SilentKeypadLeavesAnOpenedPortAndNoLetter) {
    Start({"--silent"});
    protocol->QueryIdentification();

    EXPECT_TRUE(identification.PortOpened);
    EXPECT_EQ(identification.ConnType, 0);
    EXPECT_STREQ(identification.VersionText, "");
    EXPECT_EQ(identification.KeyLayout, 0);
    EXPECT_FALSE(port->IsOpen());
}

struct EraseCase {
    const char* name;
    std::vector<std::string> options;
    int result;
};

class SerialSimEraseTest : public SerialSimTest, public ::testing::WithParamInterface<EraseCase> {};

TEST_P(SerialSimEraseTest, ReportsTheKeypadsAnswer) {
    Start(GetParam().options);
    EXPECT_EQ(protocol->EraseUserMemory(), GetParam().result);
    EXPECT_FALSE(port->IsOpen());
}

// With no options the simulator confirms the erase. The second case makes it send another byte,
// which must be told apart from the confirmation.
INSTANTIATE_TEST_SUITE_P(
    Answers, SerialSimEraseTest,
    ::testing::Values(EraseCase{"Confirmed", {}, kExchangeDone},
                      EraseCase{"OtherByte", {"--erase-reply", "15"}, kEraseOtherAnswer}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SerialSimTest, PortSearchFindsTheKeypadAmongMissingPorts) {
    StartWithoutSystemDevices({"--letter", "D"}, 5);
    // Set after the start, which writes the right port number into the record. Port 0 and 115200
    // baud are wrong on purpose, so finding 5 and 9600 afterwards proves that the search wrote
    // them.
    settings = {0, 115200, 7, kTwoStopBits, kParityOdd, 0};

    ASSERT_TRUE(SearchForKeypad(*port, *protocol, settings, identification));
    EXPECT_EQ(settings.ComPort, 5);
    EXPECT_EQ(settings.BaudRate, 9600);
    EXPECT_EQ(identification.ConnType, 'D');
    EXPECT_EQ(identification.KeyLayout, 1);
}

} // namespace
} // namespace tarvo
