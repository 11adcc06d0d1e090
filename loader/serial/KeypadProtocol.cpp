/*
 * Runs the keypad's command exchanges over the serial port: identification, erase, user data
 * download, bootloader entry and reboot. Commands start with 0x40, while replies are bare bytes
 * without length or framing, so the code depends on fixed reply sizes, pauses and purges to match
 * a reply to its query. Download and erase also poll the stop hook and turn what happened into a
 * result code. Write mode is state held by the keypad that outlasts an exchange, which is why
 * identification and erase begin by ending it.
 */
#include "loader/serial/KeypadProtocol.h"

#include "common/HexDigits.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tarvo {

namespace {

// Command bytes: the prefix, then the opcode and its arguments.
constexpr std::uint8_t kPrefix = 0x40;
// Takes one argument: 0x01 starts write mode, 0x00 ends it.
constexpr std::uint8_t kUserMemoryWrite = 0x45;
constexpr std::uint8_t kQueryVersionTag = 0x03;
constexpr std::uint8_t kReboot = 0x04;
constexpr std::uint8_t kQueryConnType = 0x05;
constexpr std::uint8_t kQueryVersion = 0x06;
constexpr std::uint8_t kQueryModel = 0x07;
constexpr std::uint8_t kQueryFirmware = 0x08;
constexpr std::uint8_t kQueryModelCode = 0x09;
constexpr std::uint8_t kBootloaderEntry = 0x0B;
constexpr std::uint8_t kQueryBootloader = 0x0C;
constexpr std::uint8_t kQueryHexValue = 0x0D;
constexpr std::uint8_t kEraseUserMemory = 0x16;
// Equal to the erase opcode, but this one is received: it is the keypad's confirmation.
constexpr std::uint8_t kEraseDone = 0x16;

constexpr int kWriteStartDiscard = 64;

bool IsBlank(std::uint8_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

KeypadProtocol::KeypadProtocol(SerialPort& port, KeypadIdentification& identification,
                               const UserDataBuffer& image, ProtocolHooks hooks)
    : port_(port), id_(identification), image_(image), hooks_(std::move(hooks)) {}

bool KeypadProtocol::Open() {
    return port_.OpenPort(port_.Settings().BaudRate) == kPortOpened;
}

void KeypadProtocol::Send(std::initializer_list<std::uint8_t> bytes) {
    port_.WritePaced(bytes.begin(), static_cast<int>(bytes.size()));
}

// Hands the whole command to the port in one write; the erase exchange sends its commands this
// way, the others use Send.
void KeypadProtocol::SendUnpaced(std::initializer_list<std::uint8_t> bytes) {
    port_.WriteBytes(bytes.begin(), static_cast<int>(bytes.size()));
}

// The byte holds a reply only when this returns true. False means that all three attempts came
// back empty.
bool KeypadProtocol::ReadReply(std::uint8_t& byte) {
    if (port_.ReadBytes(&byte, 1) == 1)
        return true;
    if (port_.ReadBytes(&byte, 1) == 1)
        return true;
    port_.SerialPause(30);
    return port_.ReadBytes(&byte, 1) == 1;
}

void KeypadProtocol::Log(const std::string& text) {
    if (hooks_.logProgress)
        hooks_.logProgress(text);
}

void KeypadProtocol::LogFailure(const std::string& text) {
    if (hooks_.logFailure)
        hooks_.logFailure(text);
    else
        Log(text);
}

// An empty hook means no stop is ever requested; it is tested first because calling an empty
// std::function throws.
bool KeypadProtocol::StopRequested() const {
    return hooks_.stopRequested && hooks_.stopRequested();
}

// "0x1A2B" gives 0x1A2B, and " 12G4" gives 0x12 because reading ends at the G. More than eight
// digits would push the leading ones out of the 32-bit value.
std::uint32_t KeypadProtocol::ParseHexValue(const std::uint8_t* text, int count) {
    int i = 0;
    while (i < count && IsBlank(text[i]))
        ++i;
    // "0x" counts as a prefix only when a digit follows; "0x" alone reads as 0.
    if (i + 2 < count && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        HexDigitValue(text[i + 2]) >= 0)
        i += 2;
    // Each digit shifts the earlier ones up by four bits: "1A2B" runs through 1, 26, 418 and 6699.
    std::uint32_t value = 0;
    for (; i < count && HexDigitValue(text[i]) >= 0; ++i)
        value = value * 16 + static_cast<std::uint32_t>(HexDigitValue(text[i]));
    return value;
}

std::uint8_t KeypadProtocol::KeyLayoutFor(std::uint16_t modelCode) {
    switch (modelCode) {
    case 0x7324:
        return 1;
    case 0x7348:
        return 2;
    default:
        return 0;
    }
}

// Only the connection type must be answered. A later reply that is missing or short leaves its
// field at the cleared value, and the remaining queries still run. PortOpened set with ConnType 0
// therefore tells a silent keypad from a port that did not open.
void KeypadProtocol::QueryIdentification() {
    id_.clear();
    if (!Open())
        return;
    id_.PortOpened = true;

    // The write end command first, so a keypad left in write mode takes commands again.
    Send({kPrefix, kUserMemoryWrite, 0x00});
    port_.SerialPause(10);
    // Throws away anything that arrived so far, so that it cannot be taken for the connection
    // type.
    port_.PurgePort();

    std::uint8_t byte = 0;
    Send({kPrefix, kQueryConnType});
    if (!port_.ReadByteWait(byte)) {
        port_.ClosePort();
        return;
    }
    id_.ConnType = static_cast<char>(byte);
    port_.PurgePort();

    // From here on nothing is purged: a late byte of one reply is read as the
    // first byte of the next.
    std::uint8_t reply[16];
    Send({kPrefix, kQueryVersion});
    port_.SerialPause(100);
    // Only a full reply is copied. The text arrays are one byte longer than their replies and were
    // cleared, so the last byte stays a terminating zero.
    if (port_.ReadBytes(reply, 16) == 16)
        std::memcpy(id_.VersionText, reply, 16);

    Send({kPrefix, kQueryModel});
    port_.SerialPause(100);
    if (port_.ReadBytes(reply, 16) == 16)
        std::memcpy(id_.ModelText, reply, 16);

    Send({kPrefix, kQueryFirmware});
    if (port_.ReadByteWait(byte))
        id_.FirmwareByte = byte;

    Send({kPrefix, kQueryModelCode});
    port_.SerialPause(100);
    // The high byte comes first: 0x73, 0x24 gives 0x7324, which KeyLayoutFor turns into layout 1.
    // Without a reply the code stays 0 and so does the layout.
    if (port_.ReadBytes(reply, 2) == 2)
        id_.ModelCode = static_cast<std::uint16_t>(reply[0] << 8 | reply[1]);
    id_.KeyLayout = KeyLayoutFor(id_.ModelCode);

    Send({kPrefix, kQueryBootloader});
    if (port_.ReadByteWait(byte))
        id_.BootloaderState = static_cast<char>(byte);

    Send({kPrefix, kQueryHexValue});
    port_.SerialPause(100);
    // The value arrives as text, not as binary, hence the parsing.
    if (port_.ReadBytes(reply, 6) == 6)
        id_.HexValue = ParseHexValue(reply, 6);

    Send({kPrefix, kQueryVersionTag});
    port_.SerialPause(100);
    if (port_.ReadBytes(reply, 8) == 8)
        std::memcpy(id_.VersionTag, reply, 8);

    port_.ClosePort();
}

// The stop hook is asked twice before the erase command goes out. After that a stop matters only
// if no answer comes, because an answer tells what the keypad did.
int KeypadProtocol::EraseUserMemory() {
    if (StopRequested())
        return kExchangeStopped;
    if (!Open())
        return kExchangePortNotOpened;
    SendUnpaced({kPrefix, kUserMemoryWrite, 0x00});
    port_.SerialPause(200);
    // Last point at which a stop leaves the memory untouched.
    if (StopRequested()) {
        port_.ClosePort();
        return kExchangeStopped;
    }
    SendUnpaced({kPrefix, kEraseUserMemory, 0x01});
    port_.SerialPause(200);

    std::uint8_t answer = 0;
    if (!ReadReply(answer)) {
        port_.ClosePort();
        return StopRequested() ? kEraseStopped : kEraseNoAnswer;
    }
    // The keypad answered: it restarts with its memory erased or not.
    SendUnpaced({kPrefix, kReboot});
    port_.SerialPause(200);
    port_.ClosePort();
    // The reboot is sent for either answer; the result rests on the byte read before it.
    return answer == kEraseDone ? kExchangeDone : kEraseOtherAnswer;
}

// Works in lockstep: one byte goes out and its echo must match before the next is sent. A missing
// or wrong echo ends the exchange without the write end command or a reboot, so the keypad is left
// as after a stop.
int KeypadProtocol::WriteUserData() {
    if (StopRequested())
        return kExchangeStopped;
    if (!Open())
        return kExchangePortNotOpened;
    Send({kPrefix, kUserMemoryWrite, 0x01});
    port_.SerialPause(100);

    // The keypad may answer the start command; none of it is an echo.
    std::uint8_t discard[kWriteStartDiscard];
    // A leftover answer byte would otherwise be compared with the first data byte and end the
    // download with kWriteWrongEcho. How many bytes came, even none, makes no difference.
    static_cast<void>(port_.ReadBytes(discard, kWriteStartDiscard));
    port_.FlushPort();
    port_.PurgePort();

    // Keeps the loop inside the buffer: a negative count sends nothing, and one above 10752 is cut
    // to that. With a count of 0 the keypad still enters and leaves write mode and restarts.
    const int count = std::clamp(image_.byteCount, 0, static_cast<int>(image_.bytes.size()));
    for (int i = 0; i < count; ++i) {
        // A stop leaves the keypad in write mode with part of the image; the
        // next identification ends the write mode before it asks anything.
        if (StopRequested()) {
            port_.ClosePort();
            return kExchangeStopped;
        }
        const std::uint8_t sent = image_.bytes[static_cast<std::size_t>(i)];
        port_.WriteBytes(&sent, 1);
        // For a full buffer these pauses alone add up to about 108 seconds, before any
        // DownloadDelay.
        port_.SerialPause(10);

        std::uint8_t echo = 0;
        if (!ReadReply(echo)) {
            if (StopRequested()) {
                // The echo did not come because the stop kept the byte back
                // or ended the wait: no fault of the keypad's.
                port_.ClosePort();
                return kExchangeStopped;
            }
            LogFailure("NV WRITE FAILURE");
            port_.ClosePort();
            return kWriteNoEcho;
        }
        if (echo != sent) {
            port_.ClosePort();
            return kWriteWrongEcho;
        }
        // Reached only after a matching echo, so the bar counts confirmed bytes.
        if (hooks_.stepProgress)
            hooks_.stepProgress();
        if (hooks_.repaint)
            hooks_.repaint();
    }

    port_.SerialPause(100);
    // Write mode has to end before the reboot, since a keypad still in it does not take commands.
    Send({kPrefix, kUserMemoryWrite, 0x00});
    port_.SerialPause(100);
    Send({kPrefix, kReboot});
    port_.SerialPause(1000);
    port_.ClosePort();
    return kExchangeDone;
}

int KeypadProtocol::SwitchToBootloader() {
    if (!Open())
        return kExchangePortNotOpened;
    Log("\r\n...Switching to bootloader.");
    if (hooks_.repaint)
        hooks_.repaint();
    // Goes out as 40 0B 54 56. No reply is read, so kExchangeDone does not show that the
    // bootloader started.
    Send({kPrefix, kBootloaderEntry, kBootloaderEntryGuard[0], kBootloaderEntryGuard[1]});
    port_.SerialPause(100);
    port_.ClosePort();
    return kExchangeDone;
}

int KeypadProtocol::RebootKeypad() {
    if (!Open())
        return kExchangePortNotOpened;
    Send({kPrefix, kReboot});
    // Keeps the port open for a second after the command, as at the end of WriteUserData, before
    // it is closed.
    port_.SerialPause(1000);
    port_.ClosePort();
    return kExchangeDone;
}

} // namespace tarvo
