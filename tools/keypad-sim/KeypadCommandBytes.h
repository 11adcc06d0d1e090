#pragma once

#include <cstdint>

namespace tarvo::sim {

// The keypad's serial commands as the simulated keypad understands them: every
// command starts with the prefix byte, then an opcode and its argument bytes.
inline constexpr std::uint8_t kPrefix = 0x40;

enum Opcode : std::uint8_t {
    kQueryTag = 0x03,
    kReboot = 0x04,
    kQueryConnection = 0x05,
    kQueryVersion = 0x06,
    kQueryModel = 0x07,
    kQueryFirmware = 0x08,
    kQueryModelCode = 0x09,
    kBootloaderEntry = 0x0B,
    kQueryBootloader = 0x0C,
    kQueryHexValue = 0x0D,
    kErase = 0x16,
    kWriteMode = 0x45,
};

// Arguments of the write-mode command.
inline constexpr std::uint8_t kWriteEnd = 0x00;
inline constexpr std::uint8_t kWriteStart = 0x01;

// The two bytes the keypad's firmware wants after 40 0B before it restarts in
// its USB bootloader.
inline constexpr std::uint8_t kBootloaderGuard[2] = {'T', 'V'};

// Argument of the erase command.
inline constexpr std::uint8_t kEraseAll = 0x01;

// Record types of the user data image that a download carries.
inline constexpr std::uint8_t kParamRecord = 0x01;
inline constexpr std::uint8_t kKeyRecord = 0x02;

} // namespace tarvo::sim
