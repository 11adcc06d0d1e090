#pragma once

#include "common/Clock.h"
#include "loader/records/FirmwareImage.h"
#include "loader/usb/BootloaderCommands.h"
#include "loader/usb/BootloaderHooks.h"
#include "loader/usb/HidLink.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tarvo {

// Result codes of UpgradeFirmware.
constexpr int kUpgradeOk = 0;
constexpr int kUpgradeFailed = 1;      // link not opened, or a block failed twice
constexpr int kUpgradeStopped = 2;     // stopped on request, between two blocks or before the erase
constexpr int kUpgradeEraseFailed = 3; // erase not acknowledged

// Result of the operations that only report whether the link opened; the
// values are those of the booleans the window's code has always compared
// (true meant the link could not be opened).
enum class [[nodiscard]] LinkResult : bool{Done = false, NotOpened = true};

// Result codes of SendFlashBlock.
constexpr int kBlockOk = 0;
constexpr int kBlockNoLoadAnswer = 4;
constexpr int kBlockWrongLoadAnswer = 14;
constexpr int kBlockReadBackIncomplete = 5;
constexpr int kBlockReadBackDiffers = 15;
constexpr int kBlockFirstPageUnconfirmed = 6;
constexpr int kBlockSecondPageUnconfirmed = 7;

// The keypad bootloader's protocol over the HID link: its identity texts, leaving
// it (the keypad restarts), and the firmware upgrade. Each operation opens the link
// at its start and closes it before it returns. Runs on the caller's thread; every
// wait goes through the clock.
class Bootloader {
  public:
    Bootloader(HidLink& link, Clock& clock, BootloaderHooks hooks);

    // Reads the bootloader's and the firmware's identity texts into the two window
    // fields (the bootloader's also into the log); a missing answer leaves its field
    // as it was. NotOpened when the link cannot be opened.
    LinkResult ReadBootloaderVersion();
    // Sends leave bootloader; NotOpened when the link cannot be opened.
    LinkResult RebootFromBootloader();
    // Erases the keypad's firmware and writes the non-blank blocks of `image`, each
    // read back before it is committed. Returns kUpgradeOk, kUpgradeFailed,
    // kUpgradeStopped or kUpgradeEraseFailed. A stop (BootloaderHooks) ends it
    // before the erase or between two blocks, never inside one, and leaves the
    // keypad in its bootloader, ready for the upgrade to be run again.
    [[nodiscard]] int UpgradeFirmware(const FirmwareImage& image);
    // The latest upgrade sent the erase command and did not end in success: the
    // keypad's firmware is erased or incomplete.
    bool FirmwareIncomplete() const { return firmwareIncomplete_; }

    // Loads, verifies and commits one 512-byte block at `address` (link open).
    // Returns kBlockOk or one of the block error codes.
    [[nodiscard]] int SendFlashBlock(std::uint32_t address,
                                     std::span<const std::uint8_t, bootloader::kBlockSize> data);
    // Waits 1000 ms, then discards every waiting byte (link open).
    void DrainHidInput();

    // What each block of `image` takes at least (ms): its pause, and for a
    // block that is not blank the fixed waits of its write.
    static std::vector<std::int64_t> BlockWaitsMs(const FirmwareImage& image);

  private:
    void log(const std::string& text);
    void repaint();
    void processMessages();
    bool stopRequested() const;
    void sendCommand(std::uint8_t command);
    void sendCommand(std::uint8_t command, std::uint8_t argument);
    [[nodiscard]] bool nextByteIs(std::uint8_t expected);
    void leaveAndClose();

    HidLink& link_;
    Clock& clock_;
    BootloaderHooks hooks_;
    bool firmwareIncomplete_ = false;
};

} // namespace tarvo
