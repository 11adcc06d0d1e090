#pragma once

#include <cstddef>
#include <cstdint>

namespace tarvo {

// The keypad bootloader's command bytes. Every command starts with '@'.
namespace bootloader {

constexpr std::uint8_t kCommandStart = 0x40;
constexpr std::uint8_t kLeave = 0x04;
constexpr std::uint8_t kBootloaderIdentity = 0x06;
constexpr std::uint8_t kFirmwareIdentity = 0x19;
constexpr std::uint8_t kErase = 0x17;
constexpr std::uint8_t kLoadSubBlock = 0x12;
constexpr std::uint8_t kReadBackSubBlock = 0x11;
constexpr std::uint8_t kFirstPage = 0x14;
constexpr std::uint8_t kSecondPage = 0x15;

// The two bytes the bootloader wants after the erase command before it erases, so
// that a stray byte sequence cannot wipe the firmware. Non-zero, since the command
// goes out as a zero-terminated text.
constexpr std::uint8_t kEraseGuard1 = 0x5A;
constexpr std::uint8_t kEraseGuard2 = 0xC3;

// The identity replies are 16 bytes of text.
constexpr std::size_t kIdentityLength = 16;

// Flash layout of an upgrade: 109 blocks of 512 bytes from 0x2000 to 0xF9FF, each
// loaded and read back in 16 sub-blocks of 32 bytes. A block's page number is its
// address divided by 512.
constexpr std::uint32_t kFirstBlockAddress = 0x2000;
constexpr std::size_t kBlockSize = 512;
constexpr int kBlockCount = 109;
constexpr std::size_t kSubBlockSize = 32;
constexpr std::size_t kSubBlocksPerBlock = kBlockSize / kSubBlockSize;
constexpr unsigned kPageShift = 9;

} // namespace bootloader

} // namespace tarvo
