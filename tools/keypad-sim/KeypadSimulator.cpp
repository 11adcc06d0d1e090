/*
 * Plays the keypad one byte at a time. receive() either gathers a command (prefix, opcode,
 * arguments) for command(), or hands the byte to receiveInWriteMode() once a write start has
 * opened write mode; the tracker's end signal closes that mode again. Queries and the erase are
 * answered through reply(), where the reply faults apply, while the echo and hang-up faults act on
 * image bytes. The caller has to send the returned bytes and act on the returned flags.
 */
#include "tools/keypad-sim/KeypadSimulator.h"

#include "tools/keypad-sim/KeypadCommandBytes.h"

#include <cstdio>
#include <utility>

namespace tarvo {

namespace {

using namespace sim;

// Argument bytes that follow the opcode.
std::size_t argumentCount(std::uint8_t opcode) {
    // receive() waits for this many bytes before it calls command(), so a command that reads args_
    // needs its count here. An unlisted opcode counts as having none and runs at once.
    switch (opcode) {
    case kWriteMode:
    case kErase:
        return 1;
    case kBootloaderEntry:
        return 2;
    default:
        return 0;
    }
}

std::string hex(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    char buf[4];
    for (std::uint8_t b : bytes) {
        // The longest piece, a blank and two digits, fills the four-character buffer together with
        // its terminating null.
        std::snprintf(buf, sizeof buf, out.empty() ? "%02X" : " %02X", b);
        out += buf;
    }
    return out.empty() ? "(nothing)" : out;
}

std::string hex(std::uint8_t byte) {
    return hex(std::vector<std::uint8_t>{byte});
}

template <std::size_t N> std::vector<std::uint8_t> bytesOf(const std::array<std::uint8_t, N>& a) {
    return {a.begin(), a.end()};
}

} // namespace

KeypadSimulator::KeypadSimulator(KeypadConfig config) : config_(std::move(config)) {}

std::vector<std::string> KeypadSimulator::takeLog() {
    return std::exchange(log_, {});
}

void KeypadSimulator::log(std::string line) {
    log_.push_back(std::move(line));
}

KeypadResponse KeypadSimulator::receive(std::uint8_t byte) {
    // Nothing sets hungUp_ back to false, so after a hang-up later bytes get no answer and no log
    // line.
    if (hungUp_)
        return {};
    if (writeMode_)
        return receiveInWriteMode(byte);

    switch (parse_) {
    case Parse::Idle:
        if (byte == kPrefix)
            parse_ = Parse::Prefix;
        else
            log("ignored byte " + hex(byte) + " outside a command");
        return {};
    case Parse::Prefix:
        // The second 40 is dropped but the first still counts as a prefix, so 40 40 45 01 starts
        // write mode.
        if (byte == kPrefix) {
            log("ignored byte 40 followed by another 40");
            return {};
        }
        opcode_ = byte;
        args_.clear();
        if (argumentCount(byte) == 0) {
            parse_ = Parse::Idle;
            return command(byte);
        }
        parse_ = Parse::Arguments;
        return {};
    case Parse::Arguments:
        args_.push_back(byte);
        if (args_.size() < argumentCount(opcode_))
            return {};
        parse_ = Parse::Idle;
        return command(opcode_);
    }
    return {};
}

KeypadResponse KeypadSimulator::receiveInWriteMode(std::uint8_t byte) {
    const KeypadFaults& faults = config_.faults;
    // The check comes before the byte is counted: with hangUpAfter at 3, bytes 1 to 3 are handled
    // as usual, and the fourth triggers the hang-up without being echoed or stored.
    if (faults.hangUpAfter != 0 && writeBytes_ >= faults.hangUpAfter) {
        hungUp_ = true;
        log("hanging up after image byte " + std::to_string(writeBytes_));
        KeypadResponse r;
        r.hangUp = true;
        return r;
    }

    ++writeBytes_;
    pending_.push_back(byte);

    KeypadResponse r;
    // With noEchoFrom at 5, bytes 1 to 4 are echoed, and the log line below is written only for
    // byte 5.
    const bool echoed =
        !faults.silent && (faults.noEchoFrom == 0 || writeBytes_ < faults.noEchoFrom);
    if (echoed) {
        // writeBytes_ is at least 1 by now, so a wrongEchoAt of 0 never matches.
        const bool wrong = writeBytes_ == faults.wrongEchoAt;
        r.bytes.push_back(wrong ? static_cast<std::uint8_t>(byte ^ 0xFF) : byte);
        if (wrong)
            log("image byte " + std::to_string(writeBytes_) + " " + hex(byte) + " echoed as " +
                hex(r.bytes.back()));
    } else if (writeBytes_ == faults.noEchoFrom) {
        log("no echo from image byte " + std::to_string(writeBytes_) + " on");
    }

    // Storage and echo come first, so the end command is echoed like image data and then cut off
    // again: 13 stored bytes leave an image of 10. The cut cannot underflow, because pending_ and
    // the tracker start empty together at each write start.
    if (tracker_.take(byte)) {
        pending_.resize(pending_.size() - 3);
        image_ = pending_;
        writeMode_ = false;
        ++downloads_;
        r.downloadCompleted = true;
        log("write end: download of " + std::to_string(image_.size()) + " image bytes complete" +
            (tracker_.structured() ? "" : " (records not followed)"));
    }
    return r;
}

KeypadResponse KeypadSimulator::command(std::uint8_t opcode) {
    KeypadResponse r;
    switch (opcode) {
    case kWriteMode:
        if (args_[0] == kWriteStart) {
            // The count, the pending bytes and the tracker must start afresh together, as fault
            // positions and the end command are reckoned from the first image byte. image_ keeps
            // the previous download until this one completes.
            writeMode_ = true;
            writeBytes_ = 0;
            pending_.clear();
            tracker_.reset();
            log("write start: write mode");
            if (!config_.faults.silent)
                r.bytes = config_.writeStartReply;
        } else if (args_[0] == kWriteEnd) {
            log("write end outside write mode");
        } else {
            log("ignored command 40 45 " + hex(args_[0]));
        }
        return r;
    case kReboot:
        ++reboots_;
        r.rebooted = true;
        log("reboot");
        return r;
    case kBootloaderEntry:
        if (args_[0] == config_.bootloaderGuard[0] && args_[1] == config_.bootloaderGuard[1]) {
            ++bootloaderEntries_;
            log("bootloader entry");
        } else {
            log("bootloader entry refused: wrong guard " + hex(args_));
        }
        return r;
    case kErase:
        if (args_[0] != kEraseAll) {
            log("ignored command 40 16 " + hex(args_[0]));
            return r;
        }
        // Counted before the reply faults apply, so an erase whose answer is withheld still shows
        // in erases().
        ++erases_;
        return reply(opcode, {config_.eraseReply});
    case kQueryTag:
    case kQueryConnection:
    case kQueryVersion:
    case kQueryModel:
    case kQueryFirmware:
    case kQueryModelCode:
    case kQueryBootloader:
    case kQueryHexValue:
        return reply(opcode, queryReply(opcode));
    default:
        log("ignored command 40 " + hex(opcode));
        return r;
    }
}

std::vector<std::uint8_t> KeypadSimulator::queryReply(std::uint8_t opcode) const {
    const KeypadIdentity& id = config_.identity;
    switch (opcode) {
    case kQueryTag:
        return bytesOf(id.versionTag);
    case kQueryConnection:
        return {id.connectionLetter};
    case kQueryVersion:
        return bytesOf(id.versionText);
    case kQueryModel:
        return bytesOf(id.modelText);
    case kQueryFirmware:
        return {id.firmwareByte};
    case kQueryModelCode:
        return bytesOf(id.modelCode);
    case kQueryBootloader:
        return {id.bootloaderLetter};
    case kQueryHexValue:
        return bytesOf(id.hexValue);
    default:
        return {};
    }
}

KeypadResponse KeypadSimulator::reply(std::uint8_t opcode, std::vector<std::uint8_t> bytes) {
    const KeypadFaults& faults = config_.faults;
    const std::string name = opcode == kErase ? "erase" : "query " + hex(opcode);
    KeypadResponse r;
    // The opcode is the key for both fault sets, so the erase is addressed as 16 just as a query
    // is by its own number.
    if (faults.silent || faults.noReplyTo.count(opcode) != 0) {
        log(name + ": no reply");
        return r;
    }
    // A 16-byte version text goes out as 15 bytes, while a one-byte answer becomes empty and is
    // logged as "(nothing)".
    if (faults.shortReply.count(opcode) != 0 && !bytes.empty())
        bytes.pop_back();
    log(name + ": reply " + hex(bytes));
    r.bytes = std::move(bytes);
    return r;
}

void KeypadSimulator::portPurged() {
    if (parse_ != Parse::Idle) {
        log("port purged: half-received command dropped");
        parse_ = Parse::Idle;
        args_.clear();
    }
    // A write mode that has not yet received an image byte survives the purge, so the loader may
    // purge between the write start and the data. The tracker needs no reset here, since the next
    // write start does it.
    if (writeMode_ && writeBytes_ > 0) {
        log("port purged: download abandoned after " + std::to_string(writeBytes_) +
            " image bytes");
        writeMode_ = false;
        pending_.clear();
    }
}

} // namespace tarvo
