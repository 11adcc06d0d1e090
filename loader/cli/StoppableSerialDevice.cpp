/*
 * Wraps a serial device and checks the shared stop count before each open, read, write and probe,
 * while purge, flush and close pass straight through. The factory at the end puts this wrapper
 * around every device the inner factory makes.
 */
#include "loader/cli/StoppableSerialDevice.h"

#include <utility>

namespace tarvo {

StoppableSerialDevice::StoppableSerialDevice(std::unique_ptr<SerialDevice> inner,
                                             const std::atomic<int>* interrupts,
                                             std::optional<PortRename> rename)
    : inner_(std::move(inner)), interrupts_(interrupts), rename_(std::move(rename)) {}

const std::string& StoppableSerialDevice::deviceFor(const std::string& portName) const {
    return rename_ && rename_->portName == portName ? rename_->device : portName;
}

Result StoppableSerialDevice::open(const std::string& portName, const LineSettings& line) {
    if (stopped())
        return Result::failure("Interrupted");
    return inner_->open(deviceFor(portName), line);
}

// After a stop, a read that returns fewer bytes than asked for is the last to reach the device:
// asked for 8 and given 3, it returns the 3, and later reads return 0.
int StoppableSerialDevice::read(std::uint8_t* buffer, int n) {
    if (!stopped())
        return inner_->read(buffer, n);
    if (drained_)
        return 0;
    const int got = inner_->read(buffer, n);
    if (got < n)
        drained_ = true;
    return got;
}

void StoppableSerialDevice::write(const std::uint8_t* bytes, int count) {
    if (!stopped())
        inner_->write(bytes, count);
}

bool StoppableSerialDevice::probe(const std::string& portName) {
    return !stopped() && inner_->probe(deviceFor(portName));
}

SerialDeviceFactory StoppableDevices(SerialDeviceFactory inner, const std::atomic<int>* interrupts,
                                     std::optional<PortRename> rename) {
    return [inner = std::move(inner), interrupts,
            rename = std::move(rename)]() -> std::unique_ptr<SerialDevice> {
        std::unique_ptr<SerialDevice> device = inner();
        // No wrapper is made around nothing, as its methods use inner_ unchecked.
        if (!device)
            return nullptr;
        return std::make_unique<StoppableSerialDevice>(std::move(device), interrupts, rename);
    };
}

} // namespace tarvo
