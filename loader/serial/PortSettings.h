#pragma once

#include <cstdint>

namespace tarvo {

// The loader's serial settings. One instance, owned by the loader's session
// object, filled from the loader settings file and read by the serial link.
// StopBits and Parity hold the Windows comm-state codes.
struct PortSettings {
    std::int32_t ComPort = 0; // 0 = not set; otherwise 1 and up
    std::int32_t BaudRate = 0;
    std::int32_t DataBits = 0;      // 7 or 8
    std::int32_t StopBits = 0;      // kOneStopBit or kTwoStopBits
    std::int32_t Parity = 0;        // kParityNone ... kParitySpace
    std::int32_t DownloadDelay = 0; // extra milliseconds added to every serial pause
};

inline constexpr std::int32_t kOneStopBit = 0;
inline constexpr std::int32_t kTwoStopBits = 2;

inline constexpr std::int32_t kParityNone = 0;
inline constexpr std::int32_t kParityOdd = 1;
inline constexpr std::int32_t kParityEven = 2;
inline constexpr std::int32_t kParityMark = 3;
inline constexpr std::int32_t kParitySpace = 4;

} // namespace tarvo
