#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tarvo {

// Where the monitor's two views stand after the bytes shown so far.
struct MonitorPosition {
    bool afterCr = false; // the latest byte was a carriage return
    int hexColumn = 0;    // bytes on the current line of the hexadecimal view

    bool operator==(const MonitorPosition&) const = default;
};

inline constexpr int kHexBytesPerLine = 16;

// What received bytes add to the monitor's views (UTF-8 text).
struct FormattedBytes {
    // Printable bytes as Windows-1252 characters; CR, LF and CR LF as one line
    // break; tab as tab; every other byte as its value in angle brackets, "<1B>".
    std::string text;
    // Two upper-case digits a byte, separated by blanks, 16 bytes a line.
    std::string hex;
    MonitorPosition next;
};

// The texts that the bytes add after the views stand at `at`.
FormattedBytes FormatReceived(std::span<const std::uint8_t> bytes, MonitorPosition at = {});

} // namespace tarvo
