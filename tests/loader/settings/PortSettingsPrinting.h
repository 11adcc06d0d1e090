#pragma once

#include "loader/serial/PortSettings.h"

#include <ostream>

namespace tarvo {

// Lets tests compare whole records and see every field when they differ.
inline bool operator==(const PortSettings& a, const PortSettings& b) {
    return a.ComPort == b.ComPort && a.BaudRate == b.BaudRate && a.DataBits == b.DataBits &&
           a.StopBits == b.StopBits && a.Parity == b.Parity && a.DownloadDelay == b.DownloadDelay;
}

inline void PrintTo(const PortSettings& s, std::ostream* os) {
    *os << "{ComPort " << s.ComPort << ", BaudRate " << s.BaudRate << ", DataBits " << s.DataBits
        << ", StopBits " << s.StopBits << ", Parity " << s.Parity << ", DownloadDelay "
        << s.DownloadDelay << "}";
}

} // namespace tarvo
