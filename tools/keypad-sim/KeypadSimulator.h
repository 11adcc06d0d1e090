#pragma once

#include "tools/keypad-sim/ImageRecordTracker.h"
#include "tools/keypad-sim/KeypadCommandBytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace tarvo {

// The two bytes that must follow 40 0B for the keypad to enter its bootloader,
// unless the simulator is told otherwise.
inline constexpr std::array<std::uint8_t, 2> kDefaultBootloaderGuard{sim::kBootloaderGuard[0],
                                                                     sim::kBootloaderGuard[1]};

// The first N characters of `s`, padded with blanks.
template <std::size_t N> constexpr std::array<std::uint8_t, N> fixedText(const char* s) {
    std::array<std::uint8_t, N> out{};
    bool ended = false;
    for (std::size_t i = 0; i < N; ++i) {
        ended = ended || s[i] == '\0';
        out[i] = ended ? ' ' : static_cast<std::uint8_t>(s[i]);
    }
    return out;
}

// What the keypad answers to the identification queries.
struct KeypadIdentity {
    std::uint8_t connectionLetter = 'u';                                          // query 05
    std::array<std::uint8_t, 16> versionText = fixedText<16>("Tarvo FW v1.0.0 "); // query 06
    std::array<std::uint8_t, 16> modelText = fixedText<16>("Tarvo T24 Keypad");   // query 07
    std::uint8_t firmwareByte = 0x10;                                             // query 08
    std::array<std::uint8_t, 2> modelCode{0x73, 0x24};                 // query 09, high byte first
    std::uint8_t bootloaderLetter = 'Y';                               // query 0C
    std::array<std::uint8_t, 6> hexValue = fixedText<6>("00012A");     // query 0D
    std::array<std::uint8_t, 8> versionTag = fixedText<8>("TVF-0100"); // query 03
};

// Misbehaviour on purpose, to exercise the loader's failure paths. Image byte
// positions count from 1 within each download; 0 switches a fault off.
struct KeypadFaults {
    bool silent = false;               // answers nothing, echoes nothing
    std::set<std::uint8_t> noReplyTo;  // opcodes whose reply is left out
    std::set<std::uint8_t> shortReply; // opcodes whose reply lacks its last byte
    std::size_t wrongEchoAt = 0;       // this image byte is echoed xor 0xFF
    std::size_t noEchoFrom = 0;        // no echo from this image byte on
    std::size_t hangUpAfter = 0;       // the keypad goes away once a byte follows this one
};

struct KeypadConfig {
    KeypadIdentity identity;
    KeypadFaults faults;
    std::array<std::uint8_t, 2> bootloaderGuard = kDefaultBootloaderGuard;
    std::uint8_t eraseReply = 0x16;
    std::vector<std::uint8_t> writeStartReply; // sent after 40 45 01; the loader discards it
};

// What the keypad does in answer to one received byte.
struct KeypadResponse {
    std::vector<std::uint8_t> bytes; // to send back at once
    bool downloadCompleted = false;  // write mode ended by the write end command
    bool rebooted = false;           // a reboot command was obeyed
    bool hangUp = false;             // the keypad goes away now (nothing in `bytes`)
};

// The keypad's side of the serial command protocol, without any I/O: feed it the
// bytes the loader sends, one at a time, and send back what it returns.
//
// In write mode every byte is echoed and kept as image data. The write end command
// 40 45 00 ends write mode only where a new image record would start (see
// ImageRecordTracker), so the same three bytes inside a macro block stay image
// data; the end command itself is echoed too but is not kept in the image.
class KeypadSimulator {
  public:
    explicit KeypadSimulator(KeypadConfig config = {});

    KeypadResponse receive(std::uint8_t byte);

    // The loader purged the port (it does so on every open). Drops a half-received
    // command and abandons a download that had begun to send image bytes.
    void portPurged();

    bool inWriteMode() const { return writeMode_; }
    // The image of the last completed download.
    const std::vector<std::uint8_t>& image() const { return image_; }
    // The image bytes received so far in the current write mode.
    const std::vector<std::uint8_t>& receivedImage() const { return pending_; }

    int downloads() const { return downloads_; }
    int reboots() const { return reboots_; }
    int erases() const { return erases_; }
    int bootloaderEntries() const { return bootloaderEntries_; }

    // Lines telling what happened since the last call, oldest first.
    std::vector<std::string> takeLog();

  private:
    enum class Parse { Idle, Prefix, Arguments };

    KeypadResponse receiveInWriteMode(std::uint8_t byte);
    KeypadResponse command(std::uint8_t opcode);
    std::vector<std::uint8_t> queryReply(std::uint8_t opcode) const;
    KeypadResponse reply(std::uint8_t opcode, std::vector<std::uint8_t> bytes);
    void log(std::string line);

    KeypadConfig config_;
    Parse parse_ = Parse::Idle;
    std::uint8_t opcode_ = 0;
    std::vector<std::uint8_t> args_;
    bool writeMode_ = false;
    bool hungUp_ = false;
    ImageRecordTracker tracker_;
    std::vector<std::uint8_t> pending_;
    std::size_t writeBytes_ = 0; // bytes received in this write mode, end command included
    std::vector<std::uint8_t> image_;
    int downloads_ = 0;
    int reboots_ = 0;
    int erases_ = 0;
    int bootloaderEntries_ = 0;
    std::vector<std::string> log_;
};

} // namespace tarvo
