/*
 * Talks to a keypad's bootloader over a HID link: it reads the identity texts, tells the keypad to
 * leave, and upgrades the firmware. An upgrade erases first, then loads, reads back and confirms
 * the image block by block, with one retry for each block. Answers are not waited for by event:
 * the code sleeps a fixed time on the given clock and then looks at the bytes that have arrived.
 * Progress, repainting and stop requests run through optional hooks, each tested before it is
 * called. The upgrade holds the link open throughout and closes it before returning.
 */
#include "loader/usb/Bootloader.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace tarvo {

using namespace bootloader;

namespace {

constexpr std::int64_t kIdentityWaitMs = 100;
constexpr std::int64_t kLeaveWaitMs = 100;
constexpr std::int64_t kEraseWaitMs = 1000;
constexpr std::int64_t kEvenBlockPauseMs = 100;
constexpr std::int64_t kOddBlockPauseMs = 10;
constexpr std::int64_t kRetryBlockWaitMs = 1000;
constexpr std::int64_t kFinishWaitMs = 1000;
constexpr std::int64_t kLoadAnswerWaitMs = 100;
constexpr std::int64_t kRetryWaitMs = 100;
constexpr std::int64_t kReadBackWaitMs = 10;
constexpr std::int64_t kFirstPageWaitMs = 100;
constexpr std::int64_t kSecondPageWaitMs = 10;
constexpr std::int64_t kDrainWaitMs = 1000;

// Erased flash reads as 0xFF, so a block of nothing else needs no programming after the erase.
bool isBlank(std::span<const std::uint8_t, kBlockSize> block) {
    return std::all_of(block.begin(), block.end(), [](std::uint8_t b) { return b == 0xFF; });
}

// The result serves both as the flash address and, in blockOf, as the offset into the image.
std::uint32_t blockAddress(int k) {
    return kFirstBlockAddress + static_cast<std::uint32_t>(k) * kBlockSize;
}

// A view, not a copy: the image must outlive it and reach to the end of block k.
std::span<const std::uint8_t, kBlockSize> blockOf(const FirmwareImage& image, int k) {
    return std::span<const std::uint8_t, kBlockSize>(image.bytes.data() + blockAddress(k),
                                                     kBlockSize);
}

// k counts from 0, so the block logged as number 1 gets the longer pause of 100 ms.
std::int64_t blockPauseMs(int k) {
    return k % 2 == 0 ? kEvenBlockPauseMs : kOddBlockPauseMs;
}

// The fixed waits of SendFlashBlock when every answer comes in time: the two
// sends of each sub-block, the wait for the loads' answer, the read-back of
// each sub-block, and the two page commands.
constexpr std::int64_t kSendMs = HidLink::kPauseAfterSendMs;
// Must follow each change to the sends and sleeps of SendFlashBlock, or the planned steps no
// longer match the real ones. Retry waits are left out.
constexpr std::int64_t kBlockWriteMs =
    static_cast<std::int64_t>(kSubBlocksPerBlock) * 2 * kSendMs + kLoadAnswerWaitMs +
    static_cast<std::int64_t>(kSubBlocksPerBlock) * (kSendMs + kReadBackWaitMs) + kSendMs +
    kFirstPageWaitMs + kSendMs + kSecondPageWaitMs;

} // namespace

Bootloader::Bootloader(HidLink& link, Clock& clock, BootloaderHooks hooks)
    : link_(link), clock_(clock), hooks_(std::move(hooks)) {}

LinkResult Bootloader::ReadBootloaderVersion() {
    std::array<char, kIdentityLength> bootloaderText{};
    std::array<char, kIdentityLength> versionText{};
    // A true result from OpenHidLink means that the link did not open.
    if (link_.OpenHidLink())
        return LinkResult::NotOpened;

    sendCommand(kBootloaderIdentity);
    clock_.sleep(kIdentityWaitMs);
    if (link_.HidBytesWaiting() >= static_cast<int>(kIdentityLength)) {
        for (char& c : bootloaderText)
            c = static_cast<char>(link_.HidReadByte());
        // Taken as it comes; a zero byte ends the text early.
        const auto end = std::find(bootloaderText.begin(), bootloaderText.end(), '\0');
        const std::string text(bootloaderText.begin(), end);
        if (hooks_.setBootloaderText)
            hooks_.setBootloaderText(text);
        log(text);
    }

    sendCommand(kFirmwareIdentity);
    clock_.sleep(kIdentityWaitMs);
    if (link_.HidBytesWaiting() >= static_cast<int>(kIdentityLength)) {
        for (char& c : versionText) {
            const std::uint8_t byte = link_.HidReadByte();
            // Bytes below 0x20 or above 0x7F become spaces, so this text keeps its full length,
            // where the bootloader's text is cut at a zero byte.
            c = (byte < 0x20 || byte > 0x7F) ? ' ' : static_cast<char>(byte);
        }
        if (hooks_.setVersionText)
            hooks_.setVersionText(std::string(versionText.begin(), versionText.end()));
    }

    link_.CloseHidLink();
    // Done says that the link was opened, not that the keypad answered: a missing or short answer
    // just skips its hook.
    return LinkResult::Done;
}

LinkResult Bootloader::RebootFromBootloader() {
    if (link_.OpenHidLink())
        return LinkResult::NotOpened;
    leaveAndClose();
    return LinkResult::Done;
}

// firmwareIncomplete_ describes this run: it is false on a return before the erase command, and
// true on each later one except success.
int Bootloader::UpgradeFirmware(const FirmwareImage& image) {
    firmwareIncomplete_ = false;
    log("\r\n...Upgrade start");
    repaint();
    if (link_.OpenHidLink())
        return kUpgradeFailed;

    // The last point at which a stop leaves the old firmware untouched.
    if (stopRequested()) {
        link_.CloseHidLink();
        return kUpgradeStopped;
    }
    log("\r\n...Erasing old firmware");
    repaint();
    // HidSendText is given no length, so the closing zero marks the end of the command.
    const char erase[] = {static_cast<char>(kCommandStart), static_cast<char>(kErase),
                          static_cast<char>(kEraseGuard1), static_cast<char>(kEraseGuard2), '\0'};
    // From here on, until the last block is written, the keypad has no whole
    // firmware to start.
    firmwareIncomplete_ = true;
    link_.HidSendText(erase);
    clock_.sleep(kEraseWaitMs);
    // The keypad confirms by sending the command byte back. On silence or another byte
    // firmwareIncomplete_ stays true, since the erase may have begun.
    if (!nextByteIs(kErase)) {
        link_.CloseHidLink();
        return kUpgradeEraseFailed;
    }

    log("\r\n...Programming");
    repaint();
    // The plan has one entry for each block, blank ones included, and stepProgress is called as
    // often in the loop below, so the two stay in step.
    if (hooks_.planSteps)
        hooks_.planSteps(BlockWaitsMs(image));
    for (int k = 0; k < kBlockCount; ++k) {
        // A block half written is worse than a slower stop: the request is
        // looked at only between blocks. The keypad is not told to leave its
        // bootloader: with its firmware incomplete it is to stay there until
        // the upgrade is run again.
        if (stopRequested()) {
            link_.CloseHidLink();
            return kUpgradeStopped;
        }
        const std::uint32_t address = blockAddress(k);
        const std::string stepLine = "\r\n...Flash data, block " + std::to_string(k + 1) + " of " +
                                     std::to_string(kBlockCount);
        if (hooks_.logStep)
            hooks_.logStep(stepLine);
        else
            log(stepLine);
        if (hooks_.stepProgress)
            hooks_.stepProgress();
        repaint();
        // This pause applies to blank blocks too, and BlockWaitsMs counts it for them.
        clock_.sleep(blockPauseMs(k));
        processMessages();

        const std::span<const std::uint8_t, kBlockSize> block = blockOf(image, k);
        if (isBlank(block))
            continue;
        // A failure with whatever code gets one more try, with the whole block sent again.
        if (SendFlashBlock(address, block) == kBlockOk)
            continue;
        log("\r\n... Retry block");
        repaint();
        processMessages();
        clock_.sleep(kRetryBlockWaitMs);
        // Late answers to the failed try must be gone, or the second try would take them for its
        // own.
        DrainHidInput();
        if (SendFlashBlock(address, block) != kBlockOk) {
            leaveAndClose();
            return kUpgradeFailed;
        }
    }

    // Every block is written: the bar is full while the keypad is told to
    // leave its bootloader.
    const int maximum = hooks_.progressMaximum ? hooks_.progressMaximum() : kBlockCount;
    if (hooks_.setProgressPosition)
        hooks_.setProgressPosition(maximum);
    repaint();
    processMessages();
    clock_.sleep(kFinishWaitMs);
    leaveAndClose();
    firmwareIncomplete_ = false;
    return kUpgradeOk;
}

// Loads all sub-blocks, reads each back, and sends the two page commands only when everything
// matched, so a bad transfer ends before them. Each kind of failure has its own code. A failure
// can leave unread bytes in the input, which the caller drains before it tries again.
int Bootloader::SendFlashBlock(std::uint32_t address,
                               std::span<const std::uint8_t, kBlockSize> data) {
    for (std::size_t n = 0; n < kSubBlocksPerBlock; ++n) {
        const std::uint8_t load[] = {kCommandStart, kLoadSubBlock, static_cast<std::uint8_t>(n),
                                     static_cast<std::uint8_t>(kSubBlockSize)};
        link_.HidSend(load, sizeof load);
        link_.HidSend(data.data() + n * kSubBlockSize, kSubBlockSize);
        // Messages run inside a block too, so that a stop asked for meanwhile
        // is answered at once ("finishing the block"); the stop itself waits
        // for the block's end.
        processMessages();
    }

    clock_.sleep(kLoadAnswerWaitMs);
    // One answer is expected for the loads together, not one for each sub-block. If none has come,
    // a single extra wait follows.
    if (link_.HidBytesWaiting() == 0) {
        log("\r\n... Download retry wait");
        repaint();
        processMessages();
        clock_.sleep(kRetryWaitMs);
        if (link_.HidBytesWaiting() == 0)
            return kBlockNoLoadAnswer;
    }
    if (link_.HidReadByte() != kLoadSubBlock)
        return kBlockWrongLoadAnswer;

    for (std::size_t n = 0; n < kSubBlocksPerBlock; ++n) {
        sendCommand(kReadBackSubBlock, static_cast<std::uint8_t>(n));
        clock_.sleep(kReadBackWaitMs);
        // Checked before reading, so that the comparison starts only with a full sub-block at
        // hand.
        if (link_.HidBytesWaiting() < static_cast<int>(kSubBlockSize)) {
            log("\r\n... Verify retry wait");
            repaint();
            clock_.sleep(kRetryWaitMs);
            processMessages();
            if (link_.HidBytesWaiting() < static_cast<int>(kSubBlockSize))
                return kBlockReadBackIncomplete;
        }
        processMessages();
        bool same = true;
        // The read stands to the left of &&, so it happens even after a mismatch. With the order
        // turned round, a difference in the first byte would leave the rest of the sub-block
        // unread.
        for (std::size_t j = 0; j < kSubBlockSize; ++j)
            same = (link_.HidReadByte() == data[n * kSubBlockSize + j]) && same;
        if (!same)
            return kBlockReadBackDiffers;
    }

    // The page number is the address without its low kPageShift bits, cut to one byte; both page
    // commands carry the same one.
    const auto page = static_cast<std::uint8_t>(address >> kPageShift);
    sendCommand(kFirstPage, page);
    clock_.sleep(kFirstPageWaitMs);
    if (!nextByteIs(kFirstPage))
        return kBlockFirstPageUnconfirmed;
    sendCommand(kSecondPage, page);
    clock_.sleep(kSecondPageWaitMs);
    if (!nextByteIs(kSecondPage))
        return kBlockSecondPageUnconfirmed;
    return kBlockOk;
}

// A blank block costs only its pause: 100 ms for block 0, 10 ms for block 1. Others add
// kBlockWriteMs.
std::vector<std::int64_t> Bootloader::BlockWaitsMs(const FirmwareImage& image) {
    std::vector<std::int64_t> waits;
    waits.reserve(kBlockCount);
    for (int k = 0; k < kBlockCount; ++k)
        waits.push_back(blockPauseMs(k) + (isBlank(blockOf(image, k)) ? 0 : kBlockWriteMs));
    return waits;
}

void Bootloader::DrainHidInput() {
    // Sleeps first, so that bytes still on their way arrive and are discarded too.
    clock_.sleep(kDrainWaitMs);
    while (link_.HidBytesWaiting() > 0)
        link_.HidReadByte();
}

void Bootloader::log(const std::string& text) {
    if (hooks_.logProgress)
        hooks_.logProgress(text);
}

void Bootloader::repaint() {
    if (hooks_.repaint)
        hooks_.repaint();
}

bool Bootloader::stopRequested() const {
    // Without a hook nothing can ask for a stop.
    return hooks_.stopRequested && hooks_.stopRequested();
}

void Bootloader::processMessages() {
    if (hooks_.processMessages)
        hooks_.processMessages();
}

void Bootloader::sendCommand(std::uint8_t command) {
    const std::uint8_t bytes[] = {kCommandStart, command};
    link_.HidSend(bytes, sizeof bytes);
}

void Bootloader::sendCommand(std::uint8_t command, std::uint8_t argument) {
    const std::uint8_t bytes[] = {kCommandStart, command, argument};
    link_.HidSend(bytes, sizeof bytes);
}

// With no input this is false at once and nothing is read. A byte that differs is consumed all the
// same.
bool Bootloader::nextByteIs(std::uint8_t expected) {
    return link_.HidBytesWaiting() > 0 && link_.HidReadByte() == expected;
}

// No answer to the leave command is read; the pause gives the keypad time to take it before the
// link closes.
void Bootloader::leaveAndClose() {
    sendCommand(kLeave);
    clock_.sleep(kLeaveWaitMs);
    link_.CloseHidLink();
}

} // namespace tarvo
