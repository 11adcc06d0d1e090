/*
 * Buffers the bytes of successive feed() calls and runs each complete command at the front, so a
 * command may be split over several calls and one call may carry several. Loaded sub-blocks gather
 * in a 512-byte block buffer; read-back answers from that buffer, and only the second page command
 * copies it into flash. The named faults asked for here change or withhold answer bytes, while the
 * memory effects and the log entry still happen. Going away is separate: it follows from the count
 * of second page commands and stops the processing.
 */
#include "tools/fakehid/FakeBootloader.h"

#include "tools/fakehid/BootloaderBytes.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace tarvo::fakehid {

using namespace wire;

namespace {

// What a confused bootloader answers instead of the load confirmation.
constexpr std::uint8_t kWrongLoadAnswer = 0x3F;
// What the bootloader answers to an erase whose guard bytes are wrong.
constexpr std::uint8_t kEraseRefused = 0x3F;

// Two digits and the terminator fill the three bytes: 0x0A gives "0A".
std::string hex(std::uint8_t byte) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", byte);
    return text;
}

} // namespace

// Rearms the once-faults too. The configuration stays, and a log file already written is not
// emptied.
void FakeBootloader::reset() {
    usedOnceFaults_.clear();
    stream_.clear();
    flash_.fill(0xFF);
    block_.fill(0xFF);
    committedBlocks_ = 0;
    gone_ = false;
    commandLog_.clear();
}

bool FakeBootloader::fault(const std::string& name) {
    const auto it = config_.faults.find(name);
    if (it == config_.faults.end())
        return false;
    if (it->second == FaultMode::Always)
        return true;
    // Asking uses a once-fault up, since insert reports true only for a new name; so ask only
    // where the fault would strike.
    return usedOnceFaults_.insert(name).second;
}

std::vector<std::uint8_t> FakeBootloader::feed(const std::uint8_t* bytes, std::size_t count) {
    std::vector<std::uint8_t> reply;
    stream_.insert(stream_.end(), bytes, bytes + count);
    while (!stream_.empty() && !gone_) {
        if (stream_[0] != kCommandStart) {
            note("skip " + hex(stream_[0]));
            stream_.erase(stream_.begin());
            continue;
        }
        // An incomplete command stays in stream_ until the next feed completes it.
        if (!handleCommand(reply))
            break;
    }
    return reply;
}

// Each case checks its length before it logs or changes anything, because an incomplete command is
// run again from its start when more bytes arrive.
bool FakeBootloader::handleCommand(std::vector<std::uint8_t>& reply) {
    if (stream_.size() < 2)
        return false;
    std::size_t used = 2;
    switch (stream_[1]) {
    case kLeave:
        note("leave");
        saveFlash();
        break;
    case kBootloaderIdentity:
        note("boot-id");
        if (!fault("no-boot-id"))
            appendIdentity(config_.bootloaderId, reply);
        break;
    case kFirmwareIdentity:
        note("firmware-id");
        if (!fault("no-firmware-id"))
            appendIdentity(config_.firmwareId, reply);
        break;
    case kErase: {
        used = 4;
        if (stream_.size() < used)
            return false;
        const bool guarded = stream_[2] == kEraseGuard[0] && stream_[3] == kEraseGuard[1];
        note(guarded ? "erase" : "erase-refused");
        // Flash below 0x2000 is left alone, and so is block_.
        if (guarded)
            std::fill(flash_.begin() + kFirstBlockAddress, flash_.end(), 0xFF);
        if (!fault("no-erase-reply"))
            reply.push_back(guarded ? kErase : kEraseRefused);
        break;
    }
    case kLoadSubBlock: {
        if (stream_.size() < 4)
            return false;
        const std::size_t n = stream_[2];
        const std::size_t length = stream_[3];
        used = 4 + length;
        if (stream_.size() < used)
            return false;
        note("load " + std::to_string(n));
        // A sub-block with another number or length is consumed and logged but not stored. Number
        // 2 fills block bytes 64 to 95.
        if (n < kSubBlocksPerBlock && length == kSubBlockSize)
            std::copy_n(stream_.begin() + 4, kSubBlockSize, block_.begin() + n * kSubBlockSize);
        // Only sub-block 15 is answered. Testing the number first keeps the earlier loads from
        // using up a once-fault.
        if (n == kSubBlocksPerBlock - 1 && !fault("no-load-reply"))
            reply.push_back(fault("wrong-load-reply") ? kWrongLoadAnswer : kLoadSubBlock);
        break;
    }
    case kReadBackSubBlock: {
        used = 3;
        if (stream_.size() < used)
            return false;
        // The remainder keeps the range inside block_: 17 reads sub-block 1, though the log shows
        // 17.
        const std::size_t n = stream_[2] % kSubBlocksPerBlock;
        note("read-back " + std::to_string(stream_[2]));
        const auto first = block_.begin() + n * kSubBlockSize;
        // The faults alter this copy, so block_ stays intact for the page command.
        std::vector<std::uint8_t> sub(first, first + kSubBlockSize);
        if (fault("corrupt-readback"))
            sub[0] ^= 0xFF;
        if (fault("short-readback"))
            sub.pop_back();
        reply.insert(reply.end(), sub.begin(), sub.end());
        break;
    }
    case kFirstPage:
        used = 3;
        if (stream_.size() < used)
            return false;
        note("page1 " + std::to_string(stream_[2]));
        if (!fault("no-page1-reply"))
            reply.push_back(kFirstPage);
        break;
    case kSecondPage: {
        used = 3;
        if (stream_.size() < used)
            return false;
        const std::size_t address = std::size_t{stream_[2]} << kPageShift;
        note("page2 " + std::to_string(stream_[2]));
        // Page 0x10 gives 0x2000, the lowest address accepted, and page 0x7C ends exactly at
        // 64000. Other pages leave flash unchanged but are still answered and counted.
        if (address >= kFirstBlockAddress && address + kBlockSize <= kFlashSize)
            std::copy(block_.begin(), block_.end(), flash_.begin() + address);
        if (!fault("no-page2-reply"))
            reply.push_back(kSecondPage);
        ++committedBlocks_;
        // With a limit of 2 the second such command unplugs the device; its answer is already in
        // reply and is still returned.
        if (config_.goneAfterBlocks >= 0 && committedBlocks_ >= config_.goneAfterBlocks) {
            note("gone");
            gone_ = true;
        }
        break;
    }
    // Dropping one byte lets a doubled start recover: '@' '@' 0x04 logs "unknown 40" and then runs
    // the leave command.
    default:
        note("unknown " + hex(stream_[1]));
        used = 1; // drop the '@' and look for the next command
        break;
    }
    stream_.erase(stream_.begin(), stream_.begin() + static_cast<std::ptrdiff_t>(used));
    return true;
}

void FakeBootloader::note(const std::string& line) {
    commandLog_ += line;
    commandLog_ += '\n';
    if (!config_.logFile.empty()) {
        std::ofstream file(config_.logFile, std::ios::app);
        file << line << '\n';
    }
}

// Adds exactly 16 bytes: a 15-character text gets one zero, a longer one is cut.
void FakeBootloader::appendIdentity(const std::string& text, std::vector<std::uint8_t>& reply) {
    for (std::size_t i = 0; i < kIdentityLength; ++i)
        reply.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
}

void FakeBootloader::saveFlash() const {
    if (config_.flashFile.empty())
        return;
    std::ofstream file(config_.flashFile, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(flash_.data()),
               static_cast<std::streamsize>(flash_.size()));
}

} // namespace tarvo::fakehid
