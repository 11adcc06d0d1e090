#pragma once

// A loader session on virtual time: the serial line in memory with a scripted
// keypad, the stand-in hidapi library, and a recording view.

#include "loader/app/LoaderSession.h"
#include "loader/files/UpgradeFileBuilder.h"
#include "loader/serial/testing/ScriptedKeypad.h"
#include "loader/serial/testing/SerialDeviceMemory.h"
#include "tests/loader/app/RecordingView.h"
#include "tests/loader/usb/FakeHidFixture.h"
#include "tests/support/SettlingClock.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserImageText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tarvo::test {

using Bytes = std::vector<std::uint8_t>;

using tarvo::test::HexText;
using tarvo::test::UserImage;

inline constexpr const char* kFirmwareTitle = "Tarvo test firmware";

// A .upg file with no code: only the version and marker bytes, so two blocks.
inline std::string UpgradeText(std::uint8_t version) {
    const BuiltUpgradeFile built = BuildUpgradeFile({}, version, kFirmwareTitle);
    EXPECT_TRUE(built.ok) << built.error;
    return built.text;
}

class SessionTest : public ::testing::Test {
  protected:
    SessionTest() : line_(time_), clock_(time_) {
        keypad_ = ScriptedKeypad::Standard();
        keypad_.Attach(line_);
        clock_.settled = [this] {
            return (!session_ || session_->Hid().HidBytesPending() == 0) && fake_.settled() != 0;
        };
    }

    void SetUp() override {
        for (const char* name :
             {"TARVO_FAKEHID_MODEL", "TARVO_FAKEHID_BOOT_ID", "TARVO_FAKEHID_FW_ID",
              "TARVO_FAKEHID_FAULTS", "TARVO_FAKEHID_FLASH_OUT", "TARVO_FAKEHID_LOG"})
            test::UnsetVariable(name);
        test::SetVariable("TARVO_HIDAPI_LIBRARY", TARVO_FAKEHID_PATH);
        // No keypad on USB unless a test plugs in its bootloader.
        test::SetVariable("TARVO_FAKEHID_DEVICES", "none");
        fake_.reset();
    }

    void TearDown() override {
        if (session_)
            session_->Hid().UnbindHidLibraries();
        EXPECT_EQ(fake_.openHandles(), 0) << "a HID device was left open";
        EXPECT_EQ(view_.cursorDepth, 0) << "the hourglass was left on";
        EXPECT_FALSE(line_.IsOpen()) << "the serial port was left open";
    }

    // The session, made at first use (so a test can choose the mode first).
    LoaderSession& session() {
        if (!session_) {
            session_ = std::make_unique<LoaderSession>(
                view_, LoaderSetup{clock_, SettingsFolder(documents_.path()), line_.Factory(),
                                   portDevice_, commandLineMode_});
        }
        return *session_;
    }

    // Plugs in the keypad's bootloader on USB.
    void plugBootloader(const char* model = "24s", const char* faults = "") {
        test::SetVariable("TARVO_FAKEHID_DEVICES", "1125:1806");
        test::SetVariable("TARVO_FAKEHID_MODEL", model);
        test::SetVariable("TARVO_FAKEHID_FAULTS", faults);
        fake_.reset();
    }

    std::string settingsFile() const {
        return SettingsFolder(documents_.path()).loaderSettingsFile();
    }

    // TarvoLoad.ini with the port keys the loader reads.
    void writeSettings(int comPort, int downloadDelay = 0) {
        std::filesystem::create_directories(SettingsFolder(documents_.path()).path());
        std::string text = "[Com Port Configuration]\r\nComPort=" + std::to_string(comPort) +
                           "\r\nBaudRate=9600\r\n";
        if (downloadDelay != 0)
            text += "DownloadDelay=" + std::to_string(downloadDelay) + "\r\n";
        test::writeBytes(settingsFile(), text);
    }

    std::string writeFile(const std::string& name, const std::string& text) {
        return files_.write(name, text);
    }

    // The identification record as a keypad answering with `letter` leaves it.
    void identifyAs(char letter, char bootloader = 'Y', std::uint8_t keyLayout = 1) {
        KeypadIdentification& id = session().Identification();
        id.clear();
        id.PortOpened = letter != kBootloaderLetter;
        id.ConnType = letter;
        id.BootloaderState = bootloader;
        id.KeyLayout = keyLayout;
    }

    // Opens a file through the Open command.
    CommandOutcome open(const std::string& path) {
        view_.fileChoice = path;
        return session().Open();
    }

    // The keypad received the image after the write start command, followed by
    // the write end and reboot commands and nothing else.
    bool received(Bytes image) const {
        image.insert(image.end(), {0x40, 0x45, 0x00, 0x40, 0x04});
        return keypad_.image == image;
    }

    // A keypad in its bootloader, found on USB as the identification finds it.
    void findBootloader() {
        plugBootloader();
        ASSERT_TRUE(session().FindUsbBootloader());
        ASSERT_EQ(session().Identification().ConnType, 'B');
    }

    static constexpr char kBootloaderLetter = 'B';

    test::TempFolder documents_;
    test::TempFolder files_;
    VirtualClock time_;
    SerialDeviceMemory line_;
    test::SettlingClock clock_;
    ScriptedKeypad keypad_;
    const FakeHidControl& fake_ = FakeHidControl::get();
    RecordingView view_;
    PortDeviceLookup portDevice_;
    bool commandLineMode_ = false;
    std::unique_ptr<LoaderSession> session_;
};

} // namespace tarvo::test
