#pragma once

#include "common/Clock.h"
#include "loader/serial/ComPortNames.h"
#include "loader/serial/SerialDevice.h"

#include <optional>
#include <string>
#include <termios.h>

namespace tarvo {

// A serial device through termios. COM names resolve as ResolveComPort says;
// any other name is taken as a device path. The port is held exclusively
// (TIOCEXCL and an advisory lock) until it is closed, and its line settings
// are put back then. The terminal this program runs in is never opened as a
// port.
class SerialDevicePosix final : public SerialDevice {
  public:
    SerialDevicePosix(Clock& clock, std::string settingsFolder, SerialDeviceDirs dirs = {});
    ~SerialDevicePosix() override;
    SerialDevicePosix(const SerialDevicePosix&) = delete;
    SerialDevicePosix& operator=(const SerialDevicePosix&) = delete;

    Result open(const std::string& portName, const LineSettings& line) override;
    int read(std::uint8_t* buffer, int n) override;
    void write(const std::uint8_t* bytes, int count) override;
    void purge() override;
    void flush() override;
    void close() override;
    bool probe(const std::string& portName) override;

  private:
    // The device path for a port name; empty when the name stands for none.
    std::string DevicePath(const std::string& portName) const;
    void Configure(const LineSettings& line);

    Clock& clock_;
    std::string settingsFolder_;
    SerialDeviceDirs dirs_;
    int fd_ = -1;
    // The device's line settings before the open, put back on close.
    std::optional<termios> savedLine_;
    // The calling thread's timer slack before the open (Linux), 0 when unchanged.
    unsigned long savedTimerSlack_ = 0;
};

// Turns terminal settings into those of the keypad link: raw bytes, the line's
// speed, data bits, parity and stop bits, no flow control, modem lines ignored,
// reads that never block in the terminal itself.
void ApplyLineSettings(termios& tio, const LineSettings& line);

SerialDeviceFactory MakePosixDeviceFactory(Clock& clock, std::string settingsFolder,
                                           SerialDeviceDirs dirs = {});

} // namespace tarvo
