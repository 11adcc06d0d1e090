#pragma once

#include "loader/serial/SerialDevice.h"

#include <optional>
#include <string>

namespace tarvo {

// A serial device through the Windows communications calls. Port names are
// used as given ("COM3", "\\.\COM12").
class SerialDeviceWin32 final : public SerialDevice {
  public:
    SerialDeviceWin32() = default;
    ~SerialDeviceWin32() override;
    SerialDeviceWin32(const SerialDeviceWin32&) = delete;
    SerialDeviceWin32& operator=(const SerialDeviceWin32&) = delete;

    Result open(const std::string& portName, const LineSettings& line) override;
    int read(std::uint8_t* buffer, int n) override;
    void write(const std::uint8_t* bytes, int count) override;
    void purge() override;
    void flush() override;
    void close() override;
    bool probe(const std::string& portName) override;

  private:
    void* handle_ = nullptr; // HANDLE; nullptr when closed
};

SerialDeviceFactory MakeWin32DeviceFactory();

// The device Windows knows as COM port `number` ("\Device\Serial0", a USB
// serial driver's device), from QueryDosDevice; nothing when there is no such
// port.
std::optional<std::string> Win32ComPortDevice(int number);

} // namespace tarvo
