// TarvoLoad --cli as a program: against the keypad simulator on a
// pseudo-terminal, and against the stand-in hidapi library for the upgrade.

#include "loader/files/UpgradeFileBuilder.h"
#include "loader/files/UpgradeFileReader.h"
#include "loader/records/FirmwareImage.h"
#include "tests/support/ChildWait.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Runs the built loader as a child process and judges it from outside, by exit status, printed
// text, files left behind and the logs of its counterpart. The fixture gives a test a temporary
// home, a working folder and an environment that points the loader at them. Downloads talk to a
// simulator process that shares the settings folder under that home; upgrades use a fake USB
// library and need no simulator. A test either runs the loader to its end and reads its output
// files, or starts it alongside and watches or signals it. Destructors end the children, also when
// an assertion leaves a test early.
extern char** environ;

namespace tarvo {
namespace {

// Guards against a hung program; not a timing requirement.
constexpr int kGiveUpMs = 60000;

using Environment = std::map<std::string, std::string>;

// The test's own environment with some variables replaced (an empty value
// still sets the variable).
std::vector<std::string> EnvironmentWith(const Environment& changes) {
    // Inherited TARVO_ and XDG_ variables are dropped even when the changes do not name them, so
    // settings of the person running the tests cannot steer a child. Names in the changes are
    // dropped too, because a second entry of the same name would leave it open which one the
    // program sees.
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (!changes.contains(name) && !name.starts_with("TARVO_") && !name.starts_with("XDG_"))
            result.push_back(text);
    }
    // Added after the filter, so a TARVO_ or XDG_ variable that a test asks for does reach the
    // child.
    for (const auto& [name, value] : changes)
        result.push_back(name + "=" + value);
    return result;
}

// Builds the null-terminated array that posix_spawn expects for arguments and environment. The
// pointers lead into the strings themselves, so the vector passed in must stay alive and unchanged
// until the spawn has returned; that is why it is taken by reference and not by value.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Owns one child process and, when its standard output is a pipe, the read end of that pipe. A
// positive pid_ means a child that has still to be reaped, and the methods that act on the child
// depend on this. Copying is forbidden because two owners would kill and reap the same child.
class Process {
  public:
    // Runs program with args; standard output and error go to the files given
    // (empty: a pipe for standard output, read with firstLine), standard input
    // comes from inFile. It runs in workingFolder when one is given.
    Process(const std::string& program, std::vector<std::string> args,
            std::vector<std::string> environment, const std::string& outFile = {},
            const std::string& errFile = {}, const std::string& workingFolder = {},
            const std::string& inFile = "/dev/null") {
        // Minus one marks an end that was not opened. With an output file both stay that way, so
        // nothing is closed below and stdout_ ends up as -1.
        int pipeFds[2] = {-1, -1};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The file actions run in the child in the order they are added. The change of folder
        // comes first, so a relative path in the opens below would be looked up in the working
        // folder.
        if (!workingFolder.empty())
            posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
        // Opened for reading and writing because a terminal can be passed as inFile. O_NOCTTY
        // keeps that open from making it the child's controlling terminal.
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inFile.c_str(), O_RDWR | O_NOCTTY,
                                         0);
        if (outFile.empty()) {
            if (::pipe(pipeFds) != 0)
                return;
            // The child gets the write end as its standard output and drops the read end, which
            // belongs to the parent alone.
            posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
            posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        } else {
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
        }
        // Without an error file the child inherits standard error, so a simulator's complaints
        // show up in the test's own output.
        if (!errFile.empty())
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // By convention the first argument is the program itself, so callers pass just the
        // arguments that follow it. This has to happen before the pointers are taken, since the
        // insertion moves the strings.
        args.insert(args.begin(), program);
        std::vector<char*> argv = Pointers(args);
        std::vector<char*> envp = Pointers(environment);
        // posix_spawn returns an error number and may leave the pid undefined on failure. Setting
        // it back to -1 makes started() false and keeps signal() and the destructor from acting on
        // a stray number.
        if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent must give up its copy of the write end. While it is open, the pipe has no end
        // of file, and firstLine would wait out its full limit for a child that died without
        // printing.
        if (pipeFds[1] >= 0)
            ::close(pipeFds[1]);
        stdout_ = pipeFds[0];
    }
    ~Process() {
        // Kills and reaps a child that is still running, such as a simulator started without
        // --once or one left by a failed assertion. The test for a positive pid matters: kill with
        // -1 would signal every process the user may signal.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (stdout_ >= 0)
            ::close(stdout_);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // True from a successful spawn until wait() has collected the status; after that it is false
    // again.
    bool started() const { return pid_ > 0; }

    // Does nothing once the child has been reaped, when the system may already have given its
    // number to another process.
    void signal(int number) {
        if (pid_ > 0)
            ::kill(pid_, number);
    }

    // Reads one byte at a time, so that nothing behind the line end is taken from the pipe. It
    // returns what it has, without the line end, at a line feed, at the end of the pipe or when no
    // byte comes for kGiveUpMs. An empty result therefore covers a child that died silently, and
    // startKeypad treats it as a failed start.
    std::string firstLine() {
        std::string line;
        char c = 0;
        pollfd p{stdout_, POLLIN, 0};
        while (::poll(&p, 1, kGiveUpMs) > 0 && ::read(stdout_, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }

    // The exit status, or -1 when it did not end normally in time (then killed).
    int wait() {
        // When there is no status, pid_ keeps its value, so the destructor still kills and reaps
        // the child.
        const std::optional<int> status = test::WaitForChild(pid_, kGiveUpMs);
        if (!status)
            return -1;
        // The child has been reaped, so its number must not be used again.
        pid_ = -1;
        // Death by a signal gives -1, not 128 plus the signal. A loader that SIGTERM simply killed
        // would give -1 here, so the 143 that LoaderStop expects shows that the program caught the
        // signal and exited by itself.
        return WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
    }

  private:
    // Minus one before a start, after a failed one and once the child has been reaped.
    pid_t pid_ = -1;
    // Read end of the standard output pipe, or -1 when the output goes to a file or terminal.
    int stdout_ = -1;
};

// A pseudo-terminal for a program's standard output, in raw mode so that what
// the program writes arrives unchanged (no "\n" made "\r\n").
class PseudoTerminal {
  public:
    // Opens the master side, unlocks the slave and then opens the slave as well. A failure on the
    // way to that last open returns with slave_ still -1, which ready() reports, so tests assert
    // ready() before they use the device name.
    PseudoTerminal() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
            return;
        const char* name = ::ptsname(master_);
        if (name == nullptr)
            return;
        // ptsname may return a static buffer that a later call overwrites, so the name is copied.
        device_ = name;
        // Held open, so the terminal stays when the program ends.
        slave_ = ::open(name, O_RDWR | O_NOCTTY);
        termios mode{};
        if (slave_ < 0 || ::tcgetattr(slave_, &mode) != 0)
            return;
        ::cfmakeraw(&mode);
        ::tcsetattr(slave_, TCSANOW, &mode);
    }
    ~PseudoTerminal() {
        if (slave_ >= 0)
            ::close(slave_);
        if (master_ >= 0)
            ::close(master_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool ready() const { return slave_ >= 0; }
    const std::string& device() const { return device_; }

    // Reads what has come until `text` is among it, or until nothing comes for
    // `quietMs`; returns all read so far.
    const std::string& readUntil(const std::string& text, int quietMs = kGiveUpMs) {
        // The search covers seen_, which keeps everything since the terminal was opened, so a text
        // that came earlier is found without a new read. The time limit starts afresh with each
        // piece of output and does not bound the whole call. Because the result refers to seen_, a
        // reference from an earlier call also shows what later calls add. drain() looks for a zero
        // byte, so for output without one it returns after 200 ms of silence.
        char buffer[4096];
        pollfd p{master_, POLLIN, 0};
        while (seen_.find(text) == std::string::npos && ::poll(&p, 1, quietMs) > 0) {
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            // The end of the program does not lead here, as the slave held open keeps the terminal
            // alive; it is the quiet time that ends the reading.
            if (n <= 0)
                break;
            seen_.append(buffer, static_cast<std::size_t>(n));
        }
        return seen_;
    }
    // Everything that is still to come once the program has ended.
    const std::string& drain() { return readUntil(std::string(1, '\0'), 200); }

  private:
    int master_ = -1;
    int slave_ = -1;
    std::string device_;
    // All output read so far, never cleared, so tests can check the beginning as well as the end.
    std::string seen_;
};

// A 24-key user data image as the editor writes it for a new definition.
std::string UserImage() {
    // The length is given because the text holds zero bytes: built from the pointer alone, the
    // string would stop after 10 bytes. The 28 bytes here and 24 records of 8 bytes make 28 + 192
    // = 220, the total in the progress lines the tests expect.
    std::string image("\x40\x01\x19\xC8\x64\x80\x80\x80\x80\x02\x00\x01\x03\x03"
                      "\x08\x40\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01",
                      28);
    // The key number stands twice in its record, as the third and the sixth byte.
    for (char key = 0; key < 24; ++key)
        image += std::string{'\x40', '\x02', key, '\0', '\0', key, '\0', '\0'};
    return image;
}

// Writes one line of six characters per byte: quote, two digits, quote, carriage return, line
// feed. Tests that cut or change the text count on this width, as cutting 6 * 3 characters removes
// the last three bytes.
std::string HexText(const std::string& image) {
    std::string text;
    char line[8];
    // Unsigned, because where char is signed a byte such as C8 would be widened to a negative int
    // and printed as FFFFFFC8.
    for (unsigned char byte : image) {
        std::snprintf(line, sizeof line, "\"%02X\"\r\n", byte);
        text += line;
    }
    return text;
}

// Shared ground of the loader tests. HOME points the loader at home_, so the settings folder below
// it is the one that writePortSetting fills and that the simulator is given as an option. files_
// is the loader's working folder and takes its output. The tests use fresh folders, so one leaves
// no settings or port links for the next.
class LoaderProgram : public ::testing::Test {
  protected:
    LoaderProgram()
        : settingsFolder_(home_.path() + "/Documents/Halvern/KeywrightTarvo"),
          hexPath_(files_.write("pad.hex", HexText(UserImage()))) {
        // Must exist before a test writes TarvoLoad.ini or a port link into it, since the loader
        // has not run yet at that point.
        std::filesystem::create_directories(settingsFolder_);
        std::filesystem::create_directories(home_.path() + "/empty-config");
    }

    // Names the port and nothing else; the loader then reports 9600 baud, as the expected texts
    // show. Calling it again replaces the setting, which one test uses to go from port 0 to port
    // 3.
    void writePortSetting(int comPort = 3) {
        test::writeBytes(settingsFolder_ + "/TarvoLoad.ini",
                         "[Com Port Configuration]\r\nComPort=" + std::to_string(comPort) + "\r\n");
    }

    // The simulator playing the keypad on COM3; empty when it did not start.
    std::unique_ptr<Process> startKeypad(std::vector<std::string> options) {
        // Appended to the test's own options, so every simulator shares the fixture's settings
        // folder and plays COM3, the number writePortSetting uses by default.
        options.insert(options.end(), {"--settings-folder", settingsFolder_, "--com", "3"});
        // No output file is given, so standard output is the pipe that firstLine reads.
        auto sim = std::make_unique<Process>(TARVO_BIN_DIR "/tarvo-keypad-sim", options,
                                             EnvironmentWith({}));
        if (!sim->started())
            return nullptr;
        // The simulator's first line is the path of its device. Waiting for it also makes sure
        // that the simulator is up before the loader is started, and tests put the path into the
        // port lines they expect.
        simDevice_ = sim->firstLine();
        if (simDevice_.empty())
            return nullptr;
        return sim;
    }

    std::vector<std::string> loaderEnvironment(Environment environment) const {
        environment["HOME"] = home_.path();
        environment["XDG_CONFIG_HOME"] = home_.path() + "/empty-config";
        // The loader is pointed at the fake library, so USB tests depend on no hardware that
        // happens to be plugged in.
        environment["TARVO_HIDAPI_LIBRARY"] = TARVO_FAKEHID_PATH;
        // A test that does not name a device gets none, which leaves the serial path to be tested.
        // The upgrade tests put a vendor and product pair here to get a bootloader.
        if (!environment.contains("TARVO_FAKEHID_DEVICES"))
            environment["TARVO_FAKEHID_DEVICES"] = "none";
        return EnvironmentWith(environment);
    }

    // TarvoLoad started, its standard output going to `outFile` (a file, or a
    // terminal's device), standard error to err.txt.
    std::unique_ptr<Process> startLoader(std::vector<std::string> args, const std::string& outFile,
                                         Environment environment = {}) {
        // For tests that act while the loader runs. They call wait() themselves and read out.txt
        // or the terminal afterwards, since out_ and err_ are filled by runLoader alone.
        auto loader = std::make_unique<Process>(TARVO_BIN_DIR "/TarvoLoad", std::move(args),
                                                loaderEnvironment(std::move(environment)), outFile,
                                                files_.file("err.txt"), files_.path());
        if (!loader->started())
            return nullptr;
        return loader;
    }

    // Runs TarvoLoad to its end, in files_ as its working folder; returns its
    // exit status.
    int runLoader(std::vector<std::string> args, Environment environment = {}) {
        // For tests that need just the result. The output files are truncated at each start, so a
        // second run in the same test does not see the text of the first.
        Process loader(TARVO_BIN_DIR "/TarvoLoad", std::move(args),
                       loaderEnvironment(std::move(environment)), files_.file("out.txt"),
                       files_.file("err.txt"), files_.path());
        // The same -1 stands for a loader that did not start, one that a signal ended and one that
        // ran out of time; no test expects it.
        if (!loader.started())
            return -1;
        // The files are read after the loader has ended, when its output is complete.
        const int status = loader.wait();
        out_ = test::readBytes(files_.file("out.txt"));
        err_ = test::readBytes(files_.file("err.txt"));
        return status;
    }

    // Both folders are declared before settingsFolder_ and hexPath_, whose initializers use them.
    // Members are initialized in the order of declaration, so moving these down would use folders
    // that are not yet built.
    test::TempFolder home_;
    test::TempFolder files_;
    std::string settingsFolder_;
    std::string hexPath_;
    // Output of the latest runLoader call; the next call replaces it.
    std::string out_;
    std::string err_;
    // Device path from the simulator's first line, empty until startKeypad has run.
    std::string simDevice_;
};

// The cases that wait out the protocol's real pauses, in suites of their own
// so that CTest runs them side by side.
class LoaderDownload : public LoaderProgram {};
class LoaderPorts : public LoaderProgram {};
class LoaderProgress : public LoaderProgram {};
class LoaderUpgrade : public LoaderProgram {};

// Covers the whole way of a successful download: the image must arrive unchanged, and the log must
// open with the file being read and close with the full count.
TEST_F(LoaderDownload, DownloadsTheImageToTheKeypad) {
    writePortSetting();
    const std::string saved = files_.file("got.bin");
    auto sim = startKeypad({"--once", "--save-image", saved});
    ASSERT_TRUE(sim);

    EXPECT_EQ(runLoader({"--cli", hexPath_}), 0) << out_ << err_;
    // With --once the simulator ends by itself after the download. Its exit is awaited before
    // got.bin is read, so the file is complete by then.
    EXPECT_EQ(sim->wait(), 0);
    EXPECT_EQ(test::readBytes(saved), UserImage());
    EXPECT_TRUE(out_.starts_with("Open data file (from command line):\n"
                                 "...File read successfully.\n"))
        << out_;
    EXPECT_NE(out_.find("\nDownloading USER HEX file:\n[###"), std::string::npos) << out_;
    EXPECT_TRUE(out_.ends_with("] 100%  220/220 bytes\n...USER Download SUCCESS!\n")) << out_;
    EXPECT_EQ(err_, "");
}

// The whole output is compared, so a line too many fails as well as one missing. No data file is
// passed: contacting the keypad is enough to reach the failure and exit status 1.
TEST_F(LoaderProgram, ASilentKeypadIsNotFound) {
    writePortSetting();
    auto sim = startKeypad({"--silent"});
    ASSERT_TRUE(sim);

    EXPECT_EQ(runLoader({"--cli"}), 1) << out_ << err_;
    EXPECT_EQ(out_,
              "Reading TarvoLoad.ini:"
              "\n INI   : Found port setting (COM3, Baud=9600)."
              "\nChecking for Keypad on COM port:"
              "\n Serial: Contacting device. Failed."
              "\n Serial: Getting version information. Failed."
              "\n RS232 : ERROR! Keypad not found."
              "\n ===> Check your Keypad cable, or choose the port with --port or --search.\n");
}

// The failure must follow the heading directly. A progress line between them would mean that the
// loader went on to 10 percent, 22 of 220 bytes, in spite of the wrong echo.
TEST_F(LoaderProgram, AWrongEchoStopsTheDownload) {
    writePortSetting();
    auto sim = startKeypad({"--wrong-echo", "5"});
    ASSERT_TRUE(sim);

    EXPECT_EQ(runLoader({"--cli", hexPath_}), 1) << out_ << err_;
    EXPECT_TRUE(out_.ends_with("\nDownloading USER HEX file:"
                               "\n...USER Download FAIL! Error # : 20\n"))
        << out_;
}

TEST_F(LoaderProgram, APortThatCannotOpenIsExplained) {
    writePortSetting();
    const std::string device = files_.file("no-such-tty");
    // No simulator runs here, so the test makes the ports folder itself. The link leads to a path
    // that does not exist, and the message must name that path rather than the link, so that the
    // user sees which device is missing.
    std::filesystem::create_directories(settingsFolder_ + "/ports");
    std::filesystem::create_symlink(device, settingsFolder_ + "/ports/COM3");

    EXPECT_EQ(runLoader({"--cli"}), 1) << out_ << err_;
    EXPECT_NE(out_.find("\n Serial: Contacting device. Can't open COM. \n        " + device +
                        ": No such file or directory.\n RS232 : ERROR! Keypad not found."),
              std::string::npos)
        << out_;
}

// Nothing but a serial port is written to: not a file named like a port in
// the working folder (ComPort 0, a fresh install), not what a port link points
// to when that is a file.
TEST_F(LoaderProgram, WritesIntoNothingThatIsNoSerialPort) {
    const std::string important = "important data\n";
    // The name matters: runLoader works in files_, so a loader that opened the bare port name COM0
    // would find this file and write the image into it.
    const std::string com0 = files_.write("COM0", important);
    writePortSetting(0);
    EXPECT_EQ(runLoader({"--cli", hexPath_}), 1) << out_ << err_;
    // The exit status alone would not show that bytes were written before the failure, so the
    // contents are compared too.
    EXPECT_EQ(test::readBytes(com0), important);
    EXPECT_TRUE(out_.ends_with("\n...USER Download FAIL! Error # : -1 Could not open COM port.\n"))
        << out_;

    // Second case: the port number is a usual one, but its link ends at a plain file. The message
    // must say so, and the file must keep its bytes.
    const std::string data = files_.write("data.bin", important);
    std::filesystem::create_directories(settingsFolder_ + "/ports");
    std::filesystem::create_symlink(data, settingsFolder_ + "/ports/COM3");
    writePortSetting(3);
    EXPECT_EQ(runLoader({"--cli", hexPath_}), 1) << out_ << err_;
    EXPECT_EQ(test::readBytes(data), important);
    EXPECT_NE(out_.find("\n Serial: Contacting device. Can't open COM. \n        " + data +
                        " is not a serial port.\n"),
              std::string::npos)
        << out_;
}

// What a file name can point at that never ends: the loader refuses it and
// ends, with the failure of a file that cannot be read.
TEST_F(LoaderProgram, ANamedPipeOrDeviceAsTheFileEndsTheRun) {
    // The name endings send the two files to different readers, which the messages show: three
    // stars for the .hex file, three dots for the .upg file. A loader that blocked on either would
    // reach the time limit and give -1 in place of 1.
    const std::string pipe = files_.file("pipe.hex");
    ASSERT_EQ(tarvo::test::MakeNamedPipe(pipe), 0);
    const std::string zero = files_.file("zero.upg");
    std::filesystem::create_symlink("/dev/zero", zero);

    EXPECT_EQ(runLoader({"--cli", pipe}), 1) << out_ << err_;
    EXPECT_TRUE(out_.starts_with("Open data file (from command line):\n***File read FAILED!\n"))
        << out_;
    EXPECT_EQ(runLoader({"--cli", zero}), 1) << out_ << err_;
    EXPECT_TRUE(out_.starts_with("Open data file (from command line):\n...File read FAILED!\n"))
        << out_;
}

TEST_F(LoaderProgram, ACutImageIsNotSent) {
    writePortSetting();
    const std::string saved = files_.file("got.bin");
    auto sim = startKeypad({"--save-image", saved});
    ASSERT_TRUE(sim);
    const std::string text = HexText(UserImage());
    // Three lines of six characters are cut, which leaves 217 of 220 bytes. The text still ends in
    // a whole line, but the last key's 8-byte record is incomplete, and that is what must be
    // noticed.
    const std::string cut = files_.write("cut.hex", text.substr(0, text.size() - 6 * 3));

    EXPECT_EQ(runLoader({"--cli", cut}), 1) << out_ << err_;
    EXPECT_TRUE(out_.starts_with("Open data file (from command line):\n***File read FAILED!\n"))
        << out_;
    // The simulator is ready and could take an image, so a missing file means that the loader sent
    // none.
    EXPECT_FALSE(std::filesystem::exists(saved)) << "the keypad got no image";
}

// A .hex file whose lines end in a line feed alone, as a Linux editor, a mail
// program or git may leave it, reaches the keypad byte for byte.
TEST_F(LoaderDownload, ALineFeedImageDownloadsByteForByte) {
    writePortSetting();
    const std::string saved = files_.file("got.bin");
    auto sim = startKeypad({"--once", "--save-image", saved});
    ASSERT_TRUE(sim);
    // Lines become five characters long without the carriage returns, while the bytes they stand
    // for stay the same. The received image is therefore compared with the unchanged UserImage().
    std::string text = HexText(UserImage());
    std::erase(text, '\r');

    EXPECT_EQ(runLoader({"--cli", files_.write("lf.hex", text)}), 0) << out_ << err_;
    EXPECT_EQ(sim->wait(), 0);
    EXPECT_EQ(test::readBytes(saved), UserImage());
}

// The device is listed but refuses to open. The loader must tell this from a missing keypad and
// name the permission and the rule that cures it.
TEST_F(LoaderUpgrade, ABootloaderThatCannotBeOpenedFailsWithTheReason) {
    EXPECT_EQ(runLoader({"--cli"}, {{"TARVO_FAKEHID_DEVICES", "1125:1806"},
                                    {"TARVO_FAKEHID_FAULTS", "open-fail"}}),
              1)
        << out_ << err_;
    EXPECT_NE(out_.find("\n USB   : Bootloader found, but it cannot be opened: Permission "
                        "denied.\n        Install the udev rule 70-tarvo-keypad.rules"),
              std::string::npos)
        << out_;
}

// A settings file that is no regular file neither hangs the loader nor is
// written over by a search.
TEST_F(LoaderProgram, ASettingsFileThatIsNoRegularFileIsLeftAlone) {
    // The pipe has no writer, so a plain blocking open for reading would never return. The first
    // run needs no simulator, as just the report on the settings file is checked.
    const std::string ini = settingsFolder_ + "/TarvoLoad.ini";
    ASSERT_EQ(tarvo::test::MakeNamedPipe(ini), 0);
    EXPECT_EQ(runLoader({"--cli"}), 1) << out_ << err_;
    EXPECT_TRUE(out_.starts_with("Reading TarvoLoad.ini:\n INI   : ERROR! Unable to read " + ini +
                                 ": is not a regular file.\n"))
        << out_;

    auto sim = startKeypad({});
    ASSERT_TRUE(sim);
    // The search does find the simulator's port, yet the status is 1, because the port could not
    // be stored.
    EXPECT_EQ(runLoader({"--cli", "--search"}), 1) << out_ << err_;
    EXPECT_NE(out_.find(" INI   : ERROR! The port found (COM3) is not stored: "), std::string::npos)
        << out_;
    // lstat looks at the entry itself. If the loader had put a regular file in its place, the type
    // check below would fail.
    struct stat info {};
    ASSERT_EQ(::lstat(ini.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(LoaderUpgrade, UpgradesTheFirmwareOfAKeypadInItsBootloader) {
    // No code, so only the blocks of the version and marker bytes are written.
    const BuiltUpgradeFile built = BuildUpgradeFile({}, 0x32, "Tarvo test firmware");
    // The builder and reader used here are the loader's own: the file is built, written and read
    // back, and the resulting image is what the flash must hold after the upgrade.
    ASSERT_TRUE(built.ok) << built.error;
    const std::string upgPath = files_.write("fw.upg", built.text);
    FirmwareImage image;
    ASSERT_EQ(ReadUpgradeFile(upgPath, image, {}), 0);
    const std::string flashFile = files_.file("flash.bin");

    EXPECT_EQ(runLoader({"--cli", "--yes", upgPath}, {{"TARVO_FAKEHID_DEVICES", "1125:1806"},
                                                      {"TARVO_FAKEHID_FLASH_OUT", flashFile}}),
              0)
        << out_ << err_;
    EXPECT_NE(out_.find("\n USB   : Bootloader found - TARVO BOOT 1.04\n\n"
                        "Port:        USB\nConnection:  USB bootloader\n"),
              std::string::npos)
        << out_;
    EXPECT_NE(out_.find("\n\nUpgrading Flash Firmware:\n...Upgrade start"), std::string::npos)
        << out_;
    EXPECT_TRUE(out_.ends_with("\n...FLASH UPGRADE SUCCESS!\n")) << out_;
    EXPECT_NE(err_.find("Firmware Upgrade\n"), std::string::npos) << err_;
    // The fake library writes its flash contents to this file, so the check rests on what arrived
    // and not on what the loader reports.
    const std::string flash = test::readBytes(flashFile);
    // An assertion, not an expectation: the comparison below runs over the full image size and
    // would read past the end of a shorter file.
    ASSERT_EQ(flash.size(), FirmwareImage::kSize);
    // Compares the bytes from 0x2000 to the end and leaves out those below. The cast is needed
    // because a signed char of C8 is -56 and would not equal the image's 200.
    EXPECT_TRUE(std::equal(image.bytes.begin() + 0x2000, image.bytes.end(),
                           reinterpret_cast<const unsigned char*>(flash.data()) + 0x2000));
}

// The search resumes one character after the last hit, so overlapping hits count separately: "aa"
// is found twice in "aaa". The texts counted in these tests cannot overlap themselves.
int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The identity lines of the simulator's default keypad on `device`.
std::string SimIdentity(const std::string& device) {
    // COM3 is fixed because startKeypad always passes --com 3. The lines hold for a simulator
    // without identity options; tests that pass such options list their own.
    return "Port:        COM3 = " + device +
           ", 9600 baud\n"
           "Connection:  Virtual COM\n"
           "Model:       Tarvo T24 Keypad, 24 keys\n"
           "Version:     Tarvo FW v1.0.0     (TVF-0100)\n"
           "Firmware:    10\n"
           "Bootloader:  Installed\n"
           "User memory: Programmed\n";
}

TEST_F(LoaderProgress, OnATerminalTheProgressIsOneLineRedrawn) {
    writePortSetting();
    auto sim = startKeypad({"--once"});
    ASSERT_TRUE(sim);
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.ready());
    // Standard output alone is the terminal, standard error still goes to err.txt, so nothing else
    // mixes with the redrawn line.
    auto loader = startLoader({"--cli", hexPath_}, terminal.device());
    ASSERT_TRUE(loader);
    // Read while it runs, so that the terminal never holds the program up.
    terminal.readUntil("...USER Download ");
    EXPECT_EQ(loader->wait(), 0);
    // The loader has ended, so what is still in the terminal is the last of its output.
    const std::string& shown = terminal.drain();
    // The percentage is rounded down: 2 of 220 bytes are still 0 percent and 3 are 1 percent, so
    // the second drawing shows 3 bytes. One drawing for each value from 0 to 100 gives the 101
    // counted below.
    EXPECT_NE(shown.find("\n\n" + SimIdentity(simDevice_) +
                         "\nDownloading USER HEX file:\n"
                         "\r\x1B[K[------------------------------]   0%  0/220 bytes"
                         "\r\x1B[K[------------------------------]   1%  3/220 bytes"),
              std::string::npos)
        << shown;
    // Redrawn at each new percentage, not at each byte.
    EXPECT_EQ(CountOf(shown, "\r\x1B[K["), 101) << shown;
    EXPECT_TRUE(shown.ends_with("\r\x1B[K[##############################] 100%  220/220 bytes\n"
                                "...USER Download SUCCESS!\n"))
        << shown;
    EXPECT_FALSE(shown.starts_with("\n"));
    EXPECT_EQ(shown.find("Click"), std::string::npos) << "no window hint";
}

// The block lines of an upgrade are folded into the progress line, which is
// full when the result comes.
TEST_F(LoaderProgress, OnATerminalAnUpgradeIsOneLineThatEndsFull) {
    const BuiltUpgradeFile built = BuildUpgradeFile({}, 0x32, "Tarvo test firmware");
    ASSERT_TRUE(built.ok) << built.error;
    const std::string upgPath = files_.write("fw.upg", built.text);
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.ready());
    auto loader = startLoader({"--cli", "--yes", upgPath}, terminal.device(),
                              {{"TARVO_FAKEHID_DEVICES", "1125:1806"}});
    ASSERT_TRUE(loader);
    // The text stops before the outcome, so a failed upgrade ends this wait as well and the exit
    // status then tells which it was.
    terminal.readUntil("...FLASH UPGRADE ");
    EXPECT_EQ(loader->wait(), 0);
    const std::string& shown = terminal.drain();
    EXPECT_NE(shown.find("\nUpgrading Flash Firmware:\n"), std::string::npos) << shown;
    // The three stage lines must follow each other directly. No progress line may come between
    // them, since the redrawn line begins after the last of them.
    EXPECT_NE(shown.find("...Upgrade start\n...Erasing old firmware\n...Programming\n"),
              std::string::npos)
        << shown;
    EXPECT_EQ(shown.find("Flash data"), std::string::npos) << shown;
    EXPECT_TRUE(shown.ends_with("\r\x1B[K[##############################] 100%  109/109 blocks\n"
                                "...FLASH UPGRADE SUCCESS!\n"))
        << shown;
}

TEST_F(LoaderProgress, InAPipeTheProgressIsAPlainLineAtEveryTenth) {
    writePortSetting();
    auto sim = startKeypad({"--once"});
    ASSERT_TRUE(sim);
    EXPECT_EQ(runLoader({"--cli", hexPath_}), 0) << out_ << err_;
    // The output is a file here, so it must hold neither the carriage returns nor the escape
    // sequences of the terminal form.
    for (char c : out_)
        ASSERT_TRUE(c == '\n' || (c >= ' ' && c < 0x7F)) << "control character " << int(c);
    std::vector<std::string> progress;
    std::istringstream lines(out_);
    // Cuts the line behind " bytes", because what follows differs from run to run. If " bytes" is
    // missing, npos + 6 wraps round to 5 and a five-character piece is kept, which still fails the
    // comparison.
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("["))
            progress.push_back(line.substr(0, line.find(" bytes") + 6));
    // Each step is a tenth of 220 bytes, so 22 more, and three more of the bar's 30 cells.
    EXPECT_EQ(progress,
              (std::vector<std::string>{"[###---------------------------]  10%  22/220 bytes",
                                        "[######------------------------]  20%  44/220 bytes",
                                        "[#########---------------------]  30%  66/220 bytes",
                                        "[############------------------]  40%  88/220 bytes",
                                        "[###############---------------]  50%  110/220 bytes",
                                        "[##################------------]  60%  132/220 bytes",
                                        "[#####################---------]  70%  154/220 bytes",
                                        "[########################------]  80%  176/220 bytes",
                                        "[###########################---]  90%  198/220 bytes",
                                        "[##############################] 100%  220/220 bytes"}));
    EXPECT_TRUE(out_.ends_with("\n\n" + SimIdentity(simDevice_) +
                               "\nDownloading USER HEX file:\n[###"
                               "---------------------------]  10%  22/220 bytes, ") ||
                out_.find("[##############################] 100%  220/220 bytes\n"
                          "...USER Download SUCCESS!\n") != std::string::npos)
        << out_;
}

// One simulated keypad and the lines the loader must print for it.
struct IdentityCase {
    // Becomes the last part of the test name, so it may hold just letters, digits and underscores.
    const char* name;
    std::vector<std::string> simOptions;
    std::vector<std::string> lines; // after the Port line
};

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test;
// TestWithParam would bring in a second copy of that base.
class LoaderIdentity : public LoaderProgram, public ::testing::WithParamInterface<IdentityCase> {};

// Without a data file the run ends after the identity, so the expected lines must be the very end
// of the output, with status 0.
TEST_P(LoaderIdentity, ShowsWhatTheKeypadReported) {
    writePortSetting();
    auto sim = startKeypad(GetParam().simOptions);
    ASSERT_TRUE(sim);
    EXPECT_EQ(runLoader({"--cli"}), 0) << out_ << err_;
    std::string expected = "\n\nPort:        COM3 = " + simDevice_ + ", 9600 baud\n";
    for (const std::string& line : GetParam().lines)
        expected += line + "\n";
    EXPECT_TRUE(out_.ends_with(expected)) << out_;
}

// The second case shows how values are printed: firmware 10 is given in decimal and appears as 0A.
// The version text is padded to 20 columns before the bracket, so the 12 characters of "Tarvo48
// v2.0" are followed by 8 spaces.
INSTANTIATE_TEST_SUITE_P(
    Keypads, LoaderIdentity,
    ::testing::Values(
        IdentityCase{"Default",
                     {},
                     {"Connection:  Virtual COM", "Model:       Tarvo T24 Keypad, 24 keys",
                      "Version:     Tarvo FW v1.0.0     (TVF-0100)", "Firmware:    10",
                      "Bootloader:  Installed", "User memory: Programmed"}},
        IdentityCase{"Rs232FortyEightKeys",
                     {"--letter", "R", "--keys", "48", "--bootloader", "N", "--firmware", "10",
                      "--version", "Tarvo48 v2.0"},
                     {"Connection:  RS232", "Model:       Tarvo T48 Keypad, 48 keys",
                      "Version:     Tarvo48 v2.0        (TVF-0100)", "Firmware:    0A",
                      "Bootloader:  No", "User memory: Blank"}}),
    [](const auto& info) { return info.param.name; });

// With a bootloader present but no upgrade file, the loader prints what it found and ends with
// status 0.
TEST_F(LoaderUpgrade, ShowsTheIdentityOfTheBootloader) {
    EXPECT_EQ(runLoader({"--cli"}, {{"TARVO_FAKEHID_DEVICES", "1125:1806"}}), 0) << out_ << err_;
    EXPECT_TRUE(out_.ends_with(" USB   : Bootloader found - TARVO BOOT 1.04\n\n"
                               "Port:        USB\n"
                               "Connection:  USB bootloader\n"
                               "Model:       Base Model Tarvo24\n"
                               "Firmware:    Tarvo FW v3.21\n"
                               "Bootloader:  TARVO BOOT 1.04\n"))
        << out_;
}

// --port is for this run: the settings file keeps its bytes, and none is made
// where there was none.
TEST_F(LoaderPorts, APortForOneRunLeavesTheSettingsFileAlone) {
    const std::string ini = settingsFolder_ + "/TarvoLoad.ini";
    // The stored port is 7, unlike the one named on the command line, and a comment line and
    // further keys are included. A loader that rewrote the file, even with equal values, would be
    // likely to change some of these bytes.
    const std::string settings = "; mine\r\n[Com Port Configuration]\r\nComPort=7\r\n"
                                 "BaudRate=9600\r\nDownloadDelay=0\r\n";
    test::writeBytes(ini, settings);
    auto sim = startKeypad({});
    ASSERT_TRUE(sim);
    EXPECT_EQ(runLoader({"--cli", "--port", simDevice_}), 0) << out_ << err_;
    EXPECT_NE(out_.find("Port:        COM3 = " + simDevice_ + ", 9600 baud\n"), std::string::npos)
        << out_;
    EXPECT_EQ(test::readBytes(ini), settings);

    // The same simulator answers again, as it was started without --once. This time the port is
    // given by its COM name and not by its device path.
    std::filesystem::remove(ini);
    EXPECT_EQ(runLoader({"--cli", "--port", "COM3"}), 0) << out_ << err_;
    EXPECT_FALSE(std::filesystem::exists(ini));
}

TEST_F(LoaderProgram, ListsThePorts) {
    auto sim = startKeypad({});
    ASSERT_TRUE(sim);
    EXPECT_EQ(runLoader({"--list-ports"}), 0) << out_ << err_;
    std::istringstream lines(out_);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);)
        rows.push_back(line);
    // Asserted before rows[2] is used. The third row is COM3, so the list starts with COM1 and has
    // no heading line.
    ASSERT_EQ(rows.size(), 16u) << out_;
    EXPECT_TRUE(rows[2].starts_with("COM3   " + simDevice_ + " ")) << rows[2];
    EXPECT_TRUE(rows[2].ends_with("  present")) << rows[2];
}

TEST_F(LoaderPorts, WaitFindsAKeypadPluggedInLater) {
    writePortSetting();
    // Here the loader starts first, against the usual order, and has no keypad to find.
    auto loader = startLoader({"--cli", "--wait=30", hexPath_}, files_.file("out.txt"));
    ASSERT_TRUE(loader);
    // Long enough for the loader to be waiting already, and far below its limit of 30 seconds.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const std::string saved = files_.file("got.bin");
    auto sim = startKeypad({"--once", "--save-image", saved});
    ASSERT_TRUE(sim);
    EXPECT_EQ(loader->wait(), 0);
    EXPECT_EQ(sim->wait(), 0);
    EXPECT_EQ(test::readBytes(saved), UserImage());
    const std::string out = test::readBytes(files_.file("out.txt"));
    EXPECT_TRUE(out.starts_with("Open data file (from command line):\n"
                                "...File read successfully.\n"
                                "Waiting for the keypad (at most 30 s)...\n"
                                "Reading TarvoLoad.ini:\n"))
        << out;
    // The heading must appear once, although the loader looked for the keypad before it was there:
    // attempts that fail while waiting leave no lines in the log.
    EXPECT_EQ(CountOf(out, "Reading TarvoLoad.ini:"), 1) << out;
    EXPECT_NE(out.find(SimIdentity(simDevice_)), std::string::npos) << out;
}

// One stop signal with what the loader must answer to it.
struct StopSignalCase {
    const char* name;
    int signal;
    // 128 plus the signal number: SIGINT is 2 and gives 130, SIGTERM is 15 and gives 143, SIGHUP
    // is 1 and gives 129.
    int status;
    // The closing line in the --cli form, with three leading dots. The window test drops those
    // dots, so a new line must keep them.
    const char* line;
};

class LoaderStop : public LoaderProgram, public ::testing::WithParamInterface<StopSignalCase> {};

// A stop signal in the middle of a download on a terminal: the download ends
// with the line that names the signal and no line that blames the keypad, the
// keypad hears nothing more (no end of the write mode, no reboot), and the
// exit status is 128 + the signal.
TEST_P(LoaderStop, StopsADownloadCleanly) {
    writePortSetting();
    const std::string saved = files_.file("got.bin");
    const std::string simLog = files_.file("sim.log");
    auto sim = startKeypad({"--reply-delay", "5", "--save-image", saved, "--log", simLog});
    ASSERT_TRUE(sim);
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.ready());
    auto loader = startLoader({"--cli", hexPath_}, terminal.device());
    ASSERT_TRUE(loader);
    // The count has to be one that is drawn. 19 bytes are 8 percent and 20 are 9, so 20 starts a
    // new percentage, while 21 would stay at 9 and never be shown. The leading space keeps 120/220
    // from matching.
    const std::string& before = terminal.readUntil(" 20/220 bytes");
    // readUntil also returns when its time is up, so the text is checked before the signal is
    // sent. Otherwise the signal could come before the download had begun.
    ASSERT_NE(before.find(" 20/220 bytes"), std::string::npos) << before;
    loader->signal(GetParam().signal);
    EXPECT_EQ(loader->wait(), GetParam().status);
    const std::string& shown = terminal.drain();
    EXPECT_TRUE(shown.ends_with("\n" + std::string(GetParam().line) + "\n")) << shown;
    EXPECT_EQ(shown.find("NV WRITE FAILURE"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("FAIL"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("100%"), std::string::npos);
    // The simulator runs on and has taken no end of the download.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The image file would exist if the simulator had taken the download as finished. The pause
    // before gives it time to handle bytes still on their way.
    EXPECT_FALSE(std::filesystem::exists(saved));
    const std::string log = test::readBytes(simLog);
    // Checks the log from the start of the write mode onwards. If that start is missing, substr
    // throws and the test fails, so an empty log cannot pass.
    const std::string afterStart = log.substr(log.find("write start"));
    EXPECT_EQ(afterStart.find("write end"), std::string::npos) << log;
    EXPECT_EQ(afterStart.find("reboot"), std::string::npos) << log;
}

// A stop signal in the middle of a firmware upgrade: the block being written
// is finished, the keypad stays in its bootloader, and the log says that its
// firmware is incomplete and that the upgrade must be run again.
TEST_P(LoaderStop, StopsAnUpgradeBetweenBlocks) {
    // Code in every block, so that the upgrade takes its time.
    std::vector<std::uint8_t> code(0x2000, 0x00);
    // Gives bytes that change at every step: 5, 18, 31 and so on, modulo 256. As 13 is odd, any
    // 256 bytes in a row hold every value once, so no stretch of the code is blank.
    for (std::size_t i = 0; i < code.size(); ++i)
        code[i] = static_cast<std::uint8_t>(i * 13 + 5);
    const BuiltUpgradeFile built = BuildUpgradeFile(code, 0x32, "Tarvo test firmware");
    ASSERT_TRUE(built.ok) << built.error;
    const std::string upgPath = files_.write("fw.upg", built.text);
    const std::string hidLog = files_.file("hid.log");
    auto loader =
        startLoader({"--cli", "--yes", upgPath}, files_.file("out.txt"),
                    {{"TARVO_FAKEHID_DEVICES", "1125:1806"}, {"TARVO_FAKEHID_LOG", hidLog}});
    ASSERT_TRUE(loader);
    // Once the second block is being written.
    for (int waited = 0; waited < kGiveUpMs; waited += 10) {
        // A block takes 16 load lines, so the 17th belongs to the second block. The signal then
        // falls into the middle of the programming, with one block done and others to come.
        if (CountOf(test::readBytes(hidLog), "load ") > 16)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    loader->signal(GetParam().signal);
    // Signals of one number do not queue: a second one sent while the first is still pending would
    // be lost. The pause lets the loader take the first, so that it can answer the repeat with its
    // own message.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    loader->signal(GetParam().signal);
    EXPECT_EQ(loader->wait(), GetParam().status);

    const std::string out = test::readBytes(files_.file("out.txt"));
    const std::string err = test::readBytes(files_.file("err.txt"));
    EXPECT_TRUE(out.ends_with("\n...FLASH UPGRADE STOPPED.\n"
                              "...IMPORTANT: the keypad's firmware is erased or incomplete, so "
                              "the keypad stays in its bootloader. Run the upgrade again without "
                              "unplugging the keypad.\n" +
                              std::string(GetParam().line) + "\n"))
        << out;
    // Test names cannot hold a plus sign, so the SIGINT case is called CtrlC while the program
    // writes Ctrl+C. For the other signals the two names are the same.
    const std::string name = GetParam().signal == SIGINT ? "Ctrl+C" : GetParam().name;
    EXPECT_NE(err.find(name + ": the upgrade stops after the block being written.\n"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find(name + " again: still finishing the block being written"), std::string::npos)
        << err;
    // Every block begun was committed (its second page command answered), and
    // the keypad was not told to leave its bootloader.
    const std::string log = test::readBytes(hidLog);
    EXPECT_EQ(log.find("leave"), std::string::npos) << log;
    // The last load must have a page2 behind it, so the block was completed. No "load 0" may
    // follow the last page2, so no further block was begun after it.
    const std::size_t lastLoad = log.rfind("load ");
    ASSERT_NE(lastLoad, std::string::npos) << log;
    EXPECT_NE(log.find("page2", lastLoad), std::string::npos) << log;
    EXPECT_EQ(log.find("load 0", log.rfind("page2")), std::string::npos) << log;
}

// The window stops the same way: a stop signal during the download started
// from its command line closes it once the download has stopped, standard
// error names the signal, and the exit status is 128 + the signal.
TEST_P(LoaderStop, ClosesTheWindowCleanly) {
    writePortSetting();
    const std::string simLog = files_.file("sim.log");
    auto sim = startKeypad({"--reply-delay", "5", "--log", simLog});
    ASSERT_TRUE(sim);
    auto loader =
        startLoader({hexPath_}, files_.file("out.txt"), {{"QT_QPA_PLATFORM", "offscreen"}});
    // Without --cli the loader opens its window; the offscreen platform of Qt lets it do so on a
    // machine without a display.
    ASSERT_TRUE(loader);
    for (int waited = 0; waited < kGiveUpMs; waited += 10) {
        // The window writes no progress that the test could follow, so the simulator's log tells
        // when the download has begun.
        if (test::readBytes(simLog).find("write start") != std::string::npos)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    loader->signal(GetParam().signal);
    EXPECT_EQ(loader->wait(), GetParam().status);
    const std::string err = test::readBytes(files_.file("err.txt"));
    // The line without its three dots, behind the program's name: "...Stopped by SIGTERM." becomes
    // "TarvoLoad: Stopped by SIGTERM."
    EXPECT_NE(err.find("TarvoLoad: " + std::string(GetParam().line).substr(3) + "\n"),
              std::string::npos)
        << err;
    const std::string log = test::readBytes(simLog);
    const std::size_t start = log.find("write start");
    // The loop above also ends when its time is up. Without this assertion a missing start would
    // make the search below begin at npos, find nothing and pass.
    ASSERT_NE(start, std::string::npos) << log;
    EXPECT_EQ(log.find("reboot", start), std::string::npos) << log;
}

// One suite per signal, so that the three run side by side.
std::string SignalName(const ::testing::TestParamInfo<StopSignalCase>& info) {
    // Each suite holds a single case, so this gives names such as
    // Interrupt/LoaderStop.StopsADownloadCleanly/CtrlC.
    return info.param.name;
}
INSTANTIATE_TEST_SUITE_P(Interrupt, LoaderStop,
                         ::testing::Values(StopSignalCase{"CtrlC", SIGINT, 130,
                                                          "...Interrupted (Ctrl+C)."}),
                         SignalName);
INSTANTIATE_TEST_SUITE_P(Terminate, LoaderStop,
                         ::testing::Values(StopSignalCase{"SIGTERM", SIGTERM, 143,
                                                          "...Stopped by SIGTERM."}),
                         SignalName);
INSTANTIATE_TEST_SUITE_P(HangUp, LoaderStop,
                         ::testing::Values(StopSignalCase{"SIGHUP", SIGHUP, 129,
                                                          "...Stopped by SIGHUP."}),
                         SignalName);

// The terminal the loader runs in is no port: named with --port it is refused
// with that reason, and its line settings stay as they were.
TEST_F(LoaderProgram, ItsOwnTerminalIsNoPort) {
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.ready());
    termios before{};
    {
        // A descriptor of its own, closed again before the loader starts. The settings belong to
        // the terminal and last, because the PseudoTerminal object keeps it open.
        const int fd = ::open(terminal.device().c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(fd, 0);
        // As a shell leaves it.
        ASSERT_EQ(::tcgetattr(fd, &before), 0);
        // PseudoTerminal has put the line into raw mode, as a serial program would. Turning line
        // editing and echo on and choosing 38400 baud, not the loader's 9600, makes any change by
        // the loader visible.
        before.c_lflag |= ICANON | ECHO;
        ::cfsetospeed(&before, B38400);
        ASSERT_EQ(::tcsetattr(fd, TCSANOW, &before), 0);
        ::close(fd);
    }
    // Started directly because runLoader leaves standard input at /dev/null. Here the terminal is
    // the standard input, while both outputs go to files, so the loader must recognize its
    // terminal without writing to it.
    Process loader(TARVO_BIN_DIR "/TarvoLoad", {"--cli", "--port", terminal.device()},
                   loaderEnvironment({}), files_.file("out.txt"), files_.file("err.txt"),
                   files_.path(), terminal.device());
    ASSERT_TRUE(loader.started());
    EXPECT_EQ(loader.wait(), 1);
    const std::string out = test::readBytes(files_.file("out.txt"));
    EXPECT_NE(out.find("\n Serial: Contacting device. Can't open COM. \n        " +
                       terminal.device() +
                       " is the terminal this program runs in, not a serial port.\n"),
              std::string::npos)
        << out;
    const int fd = ::open(terminal.device().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    termios after{};
    ASSERT_EQ(::tcgetattr(fd, &after), 0);
    ::close(fd);
    // The local flags are compared as a whole, so a change to any of them is noticed and not just
    // one to the two set above.
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(::cfgetospeed(&after), speed_t{B38400});
}

} // namespace
} // namespace tarvo
