#include "SystemSerialDevice.h"

#ifdef _WIN32
#include "SerialDeviceWin32.h"
#else
#include "SerialDevicePosix.h"
#endif

namespace tarvo {

SerialDeviceFactory MakeSystemDeviceFactory([[maybe_unused]] Clock& clock,
                                            [[maybe_unused]] const std::string& settingsFolder) {
#ifdef _WIN32
    return MakeWin32DeviceFactory();
#else
    return MakePosixDeviceFactory(clock, settingsFolder);
#endif
}

} // namespace tarvo
