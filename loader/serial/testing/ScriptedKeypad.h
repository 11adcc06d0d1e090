#pragma once

#include "loader/serial/testing/SerialDeviceMemory.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarvo {

// A keypad in normal mode on the far side of a SerialDeviceMemory, for tests:
// it reads the commands written to the line, answers each query with its
// scripted reply, echoes the user data bytes of a download, answers the erase
// command, and keeps what it received. The first write of every new open finds
// it in command mode.
class ScriptedKeypad {
  public:
    struct Reply {
        std::vector<std::uint8_t> bytes;
        // Arrival of each byte in ms after the command's last byte was written;
        // bytes without an entry come at once.
        std::vector<std::int64_t> delays;
    };

    // Replies by query opcode (03, 05, 06, 07, 08, 09, 0C, 0D). A query without
    // one goes unanswered.
    std::map<std::uint8_t, Reply> replies;
    // Sent in answer to the user memory write start command.
    Reply writeStartReply;
    // Answer to the erase command; none: silence.
    std::optional<std::uint8_t> eraseAnswer = 0x16;
    // Arrival of the erase answer in ms after the command.
    std::int64_t eraseDelayMs = 0;
    // Download faults by image byte index (from 0): the echo sent instead, or
    // none for no echo.
    std::map<int, std::optional<std::uint8_t>> echoFaults;
    // Arrival of each echo in ms after its byte was written.
    std::int64_t echoDelayMs = 0;
    // Bytes taken as user data after the write start command before commands
    // are read again; -1: until the port closes.
    int imageLength = -1;
    // Answers only while this port is open; empty: on any port.
    std::string port;

    // What it received: every command (prefix, opcode, arguments) and the user
    // data bytes of the latest download.
    std::vector<std::vector<std::uint8_t>> commands;
    std::vector<std::uint8_t> image;
    int reboots = 0;

    // Installs this keypad as the line's responder; it must outlive the line's use.
    void Attach(SerialDeviceMemory& line);

    // A 24-key keypad on a USB virtual COM port with programmed memory and a
    // bootloader, answering every query in full.
    static ScriptedKeypad Standard();

  private:
    void Receive(SerialDeviceMemory& line, std::uint8_t byte);
    void Execute(SerialDeviceMemory& line);
    static void Send(SerialDeviceMemory& line, const Reply& reply);

    int session_ = 0;
    bool writeMode_ = false;
    std::vector<std::uint8_t> pending_;
};

} // namespace tarvo
