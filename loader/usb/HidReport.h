#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace tarvo {

// The byte stream rides in reports of 64 bytes: a count (0-63), then that many
// stream bytes, then zeros. hidapi adds the report ID (always 0) in front of an
// output report, which is written as 65 bytes; an input report from our devices,
// which use no numbered reports, arrives as the 64 bytes without the ID.
constexpr std::size_t kHidOutputReportSize = 65;
constexpr std::size_t kHidInputReportSize = 64;
constexpr std::size_t kHidStreamBytesPerReport = 63;

// Index of the count in an output report (after the report ID).
constexpr std::size_t kHidOutputCountIndex = 1;

// Number of stream bytes in an input report of which `received` bytes arrived: the
// claimed count, cut to 63 and to what arrived after the count byte.
inline std::size_t HidInputStreamLength(const std::uint8_t* report, std::size_t received) {
    if (received < 1)
        return 0;
    return std::min<std::size_t>({report[0], kHidStreamBytesPerReport, received - 1});
}

} // namespace tarvo
