#pragma once

#include "common/Clock.h"
#include "loader/serial/PortSettings.h"
#include "loader/serial/SerialDevice.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tarvo {

// Results of SerialPort::OpenPort.
inline constexpr int kPortOpened = 0;
// The device failed to open (see LastOpenError).
inline constexpr int kPortOpenFailed = 1;
// A port is already open; it stays open and unchanged.
inline constexpr int kPortAlreadyOpen = -1;

// The loader's only access to a COM port: opens the port named by the port
// settings record, moves bytes with the link's pauses and read time-outs, and
// probes ports for the port search. At most one port is open at a time; every
// pause goes through SerialPause and so through the Clock.
class SerialPort {
  public:
    SerialPort(const PortSettings& settings, Clock& clock, SerialDeviceFactory factory);
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Sleeps ms + DownloadDelay milliseconds; never less than 0.
    void SerialPause(int ms);
    // Opens and configures the port of ComPort at the given speed: kPortOpened,
    // kPortOpenFailed or kPortAlreadyOpen.
    [[nodiscard]] int OpenPort(int baudRate);
    void ClosePort();
    // Each byte in its own write, each followed by SerialPause(10).
    void WritePaced(const std::uint8_t* bytes, int count);
    // One write of the whole sequence, no pause.
    void WriteBytes(const std::uint8_t* bytes, int count);
    // SerialPause(10), then up to 200 one-byte reads; true at the first byte.
    // The byte is left unchanged when none came.
    [[nodiscard]] bool ReadByteWait(std::uint8_t& byte);
    // One read of n bytes under the read time-outs; returns the count read.
    [[nodiscard]] int ReadBytes(std::uint8_t* buffer, int n);
    void PurgePort();
    void FlushPort();
    // True when the port of that number opens and is a character device.
    // Leaves no port open; false while a port is open.
    [[nodiscard]] bool ProbePort(int number);

    bool IsOpen() const { return device_ != nullptr; }
    // The system's reason of the latest failed OpenPort; empty after a success.
    const std::string& LastOpenError() const { return lastOpenError_; }
    const PortSettings& Settings() const { return settings_; }

    // "COM%d" up to 9, "\\.\COM%d" from 10.
    static std::string PortName(int number);

  private:
    const PortSettings& settings_;
    Clock& clock_;
    SerialDeviceFactory factory_;
    std::unique_ptr<SerialDevice> device_;
    std::string lastOpenError_;
};

} // namespace tarvo
