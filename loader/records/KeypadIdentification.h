#pragma once

#include <cstdint>

namespace tarvo {

// What the keypad reported at the latest identification. Cleared at the start of
// every identification query; the USB bootloader search sets ConnType 'B' and
// BootloaderState 'Y'. Owned by the loader's session object.
struct KeypadIdentification {
    bool PortOpened = false;
    char ConnType = 0;
    char VersionText[17] = {};
    char ModelText[17] = {};
    std::uint8_t FirmwareByte = 0;
    std::uint16_t ModelCode = 0;
    std::uint8_t KeyLayout = 0; // 1: 24 keys, 2: 48 keys, 0: unknown
    std::uint32_t HexValue = 0;
    char BootloaderState = 0;
    char VersionTag[9] = {};

    void clear() { *this = KeypadIdentification{}; }
};

} // namespace tarvo
