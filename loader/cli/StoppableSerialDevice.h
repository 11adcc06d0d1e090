#pragma once

#include "loader/serial/SerialDevice.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace tarvo {

// A port name opened as another device: "COM5" as "/dev/ttyUSB1".
struct PortRename {
    std::string portName;
    std::string device;
};

// A serial device that stops moving bytes once a stop signal came: after the
// first one it opens nothing and writes nothing, so the keypad hears nothing
// more, and the exchange under way ends as one with a silent keypad does (and
// closes the port on its way out). What the keypad had already sent is still
// read, until a read finds the line quiet: an answer that came before the stop
// (the keypad's word that it erased) is not lost. Optionally opens one port
// name as another device.
class StoppableSerialDevice final : public SerialDevice {
  public:
    StoppableSerialDevice(std::unique_ptr<SerialDevice> inner, const std::atomic<int>* interrupts,
                          std::optional<PortRename> rename);

    Result open(const std::string& portName, const LineSettings& line) override;
    int read(std::uint8_t* buffer, int n) override;
    void write(const std::uint8_t* bytes, int count) override;
    void purge() override { inner_->purge(); }
    void flush() override { inner_->flush(); }
    void close() override { inner_->close(); }
    bool probe(const std::string& portName) override;

  private:
    bool stopped() const { return interrupts_ != nullptr && interrupts_->load() > 0; }
    const std::string& deviceFor(const std::string& portName) const;

    std::unique_ptr<SerialDevice> inner_;
    const std::atomic<int>* interrupts_;
    std::optional<PortRename> rename_;
    // Since the stop, a read has found the line quiet: nothing more is read.
    bool drained_ = false;
};

// The factory's devices, each made stoppable.
SerialDeviceFactory StoppableDevices(SerialDeviceFactory inner, const std::atomic<int>* interrupts,
                                     std::optional<PortRename> rename);

} // namespace tarvo
