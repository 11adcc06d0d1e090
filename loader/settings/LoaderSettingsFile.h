#pragma once

#include "common/AtomicFile.h"
#include "loader/serial/PortSettings.h"

#include <string>
#include <string_view>

namespace tarvo {

// The loader settings file TarvoLoad.ini: one section of port keys, shared with
// the editor (which writes DownloadDelay and reads ComPort and ComType).
inline constexpr std::string_view kPortSection = "Com Port Configuration";

// Loads the port settings record from the file, with the defaults and
// corrections the loader applies; a missing file gives all defaults. So does a
// file that cannot be read (no access, no regular file, far too large), whose
// reason comes back ("Unable to read <path>: <reason>"); empty otherwise.
std::string ReadSettings(const std::string& iniPath, PortSettings& settings);

// Writes ComPort, ComType (connType, empty when 0), BaudRate, DataBits, StopBits
// and Parity, in that order; every other line of the file stays as it was. A
// file that cannot be read is never written over (what it holds would be
// lost); that and every failure of the write come back as a failed result.
[[nodiscard]] Result WriteSettings(const std::string& iniPath, const PortSettings& settings,
                                   char connType);

// "None", "Odd", "Even", "Mark", "Space" for the parity codes 0-4.
std::string_view ParityWord(int parity);

} // namespace tarvo
