#pragma once

#include "loader/usb/HidApi.h"
#include "loader/usb/TFileReadThread.h"
#include "loader/usb/TFileWriteThread.h"

#include <memory>
#include <string>

namespace tarvo {

// The HID device state of the loader: the path of the device the last successful
// discovery found (kept whatever its length), the open device if any, and the two
// workers while the link is open.
struct HidDeviceState {
    std::string path;
    HidDevice* handle = nullptr;
    std::unique_ptr<TFileReadThread> reader;
    std::unique_ptr<TFileWriteThread> writer;
};

} // namespace tarvo
