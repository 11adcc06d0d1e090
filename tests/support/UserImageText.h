#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace tarvo::test {

// A user data image as the editor lays out a new definition: the parameter
// record with the host mode in byte 18, then one empty record per key.
inline std::vector<std::uint8_t> UserImage(int keys, int hostMode = 0) {
    std::vector<std::uint8_t> image = {0x40, 0x01, 0x19, 0xC8, 0x64, 0x80, 0x80, 0x80, 0x80, 0x02,
                                       0x00, 0x01, 0x03, 0x03, 0x08, 0x40, 0x00, 0x00, 0x00, 0x00,
                                       0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01};
    image[18] = static_cast<std::uint8_t>(hostMode << 4);
    for (int k = 0; k < keys; ++k) {
        const auto key = static_cast<std::uint8_t>(k);
        image.insert(image.end(), {0x40, 0x02, key, 0x00, 0x00, key, 0x00, 0x00});
    }
    return image;
}

// The .hex text of an image: one quoted byte a line.
inline std::string HexText(const std::vector<std::uint8_t>& image) {
    std::string text;
    char line[8];
    for (std::uint8_t byte : image) {
        std::snprintf(line, sizeof line, "\"%02X\"\r\n", byte);
        text += line;
    }
    return text;
}

} // namespace tarvo::test
