#pragma once

#include <cstddef>
#include <cstdint>

namespace tarvo::fakehid {

// The keypad bootloader's commands as the stand-in reads them from the keypad's
// documents, kept apart from the loader's own reading so that the loader's
// tests against the stand-in compare the two. Every command starts with '@';
// an answer byte repeats the command it confirms.
namespace wire {

constexpr std::uint8_t kCommandStart = '@';
constexpr std::uint8_t kLeave = 0x04;
constexpr std::uint8_t kBootloaderIdentity = 0x06;
constexpr std::uint8_t kFirmwareIdentity = 0x19;
constexpr std::uint8_t kErase = 0x17;
constexpr std::uint8_t kLoadSubBlock = 0x12;
constexpr std::uint8_t kReadBackSubBlock = 0x11;
constexpr std::uint8_t kFirstPage = 0x14;
constexpr std::uint8_t kSecondPage = 0x15;

// The two bytes the bootloader wants after the erase command before it erases.
constexpr std::uint8_t kEraseGuard[2] = {0x5A, 0xC3};

// Identity answers: 16 bytes of text, padded with zeros.
constexpr std::size_t kIdentityLength = 16;

// The firmware's flash: blocks of 512 bytes from 0x2000, each loaded and read
// back in 16 sub-blocks of 32 bytes; a page command names a block by its
// address shifted right by 9.
constexpr std::size_t kFirstBlockAddress = 0x2000;
constexpr std::size_t kBlockSize = 512;
constexpr std::size_t kSubBlockSize = 32;
constexpr std::size_t kSubBlocksPerBlock = kBlockSize / kSubBlockSize;
constexpr unsigned kPageShift = 9;

} // namespace wire

} // namespace tarvo::fakehid
