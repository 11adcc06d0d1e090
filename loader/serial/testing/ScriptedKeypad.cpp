/*
 * Plays the keypad's side of an in-memory line. Each write reaches the responder set by Attach,
 * which feeds it byte by byte to Receive; that either gathers a command for Execute or, after the
 * write start command, stores and echoes image data. Answers go back through the line's queue with
 * their delays, so they arrive in virtual time.
 */
#include "loader/serial/testing/ScriptedKeypad.h"

#include <cstring>

namespace tarvo {

namespace {
constexpr std::uint8_t kPrefix = 0x40;

// Argument bytes after the opcode.
std::size_t ArgumentCount(std::uint8_t opcode) {
    switch (opcode) {
    case 0x45: // user memory write start / end
    case 0x16: // erase
        return 1;
    case 0x0B: // bootloader entry and its guard
        return 2;
    default:
        return 0;
    }
}

ScriptedKeypad::Reply Text(const char* text, std::size_t length) {
    ScriptedKeypad::Reply reply;
    reply.bytes.assign(text, text + length);
    return reply;
}
} // namespace

void ScriptedKeypad::Attach(SerialDeviceMemory& line) {
    // The responder keeps this object's address, so attach the keypad where it will stay; a copy
    // made later is not the one that answers.
    line.SetResponder([this](SerialDeviceMemory& l, std::span<const std::uint8_t> bytes) {
        if (!port.empty() && l.OpenName() != port)
            return;
        // A new open count means the port was reopened: a half-read command or an unfinished
        // download from the earlier open must not swallow the new one's first bytes.
        if (l.OpenCount() != session_) {
            session_ = l.OpenCount();
            writeMode_ = false;
            pending_.clear();
        }
        for (std::uint8_t b : bytes)
            Receive(l, b);
    });
}

void ScriptedKeypad::Receive(SerialDeviceMemory& line, std::uint8_t byte) {
    if (writeMode_) {
        const int index = static_cast<int>(image.size());
        image.push_back(byte);
        // No entry echoes the byte itself, an entry with a value echoes that value, and an empty
        // entry stays silent. The image keeps the byte as written in all three cases.
        auto fault = echoFaults.find(index);
        if (fault == echoFaults.end())
            line.QueueByte(byte, echoDelayMs);
        else if (fault->second)
            line.QueueByte(*fault->second, echoDelayMs);
        if (imageLength >= 0 && static_cast<int>(image.size()) >= imageLength)
            writeMode_ = false;
        return;
    }
    if (pending_.empty() && byte != kPrefix)
        return; // not the start of a command
    pending_.push_back(byte);
    // The opcode decides the length: 40 45 01 runs at its third byte (2 + 1), 40 05 at its second.
    if (pending_.size() >= 2 && pending_.size() == 2 + ArgumentCount(pending_[1]))
        Execute(line);
}

void ScriptedKeypad::Execute(SerialDeviceMemory& line) {
    const std::vector<std::uint8_t> command = std::move(pending_);
    pending_.clear();
    commands.push_back(command);
    const std::uint8_t opcode = command[1];
    if (opcode == 0x45 && command[2] == 0x01) {
        // An imageLength of 0 stays in command mode, as no data byte would come to end write mode.
        writeMode_ = imageLength != 0;
        image.clear();
        Send(line, writeStartReply);
    } else if (opcode == 0x16) {
        if (eraseAnswer)
            line.QueueByte(*eraseAnswer, eraseDelayMs);
    } else if (opcode == 0x04) {
        ++reboots;
    } else if (auto reply = replies.find(opcode); reply != replies.end()) {
        Send(line, reply->second);
    }
}

void ScriptedKeypad::Send(SerialDeviceMemory& line, const Reply& reply) {
    // Delays count from the command, not from the byte before. With delays {50} and two bytes, the
    // second has delay 0 but still arrives at 50, because the line keeps order.
    for (std::size_t i = 0; i < reply.bytes.size(); ++i)
        line.QueueByte(reply.bytes[i], i < reply.delays.size() ? reply.delays[i] : 0);
}

ScriptedKeypad ScriptedKeypad::Standard() {
    ScriptedKeypad keypad;
    keypad.replies[0x05] = {{'u'}, {}};
    keypad.replies[0x06] = Text("Tarvo24 v4.10   ", 16);
    keypad.replies[0x07] = Text("TV-24 Keypad    ", 16);
    keypad.replies[0x08] = {{0x41}, {}};
    keypad.replies[0x09] = {{0x73, 0x24}, {}};
    keypad.replies[0x0C] = {{'Y'}, {}};
    keypad.replies[0x0D] = Text("00012A", 6);
    keypad.replies[0x03] = Text("20240611", 8);
    return keypad;
}

} // namespace tarvo
