/*
 * Carries bytes between the loader and one serial device, adding the link's pauses. OpenPort takes
 * a fresh device from the factory and keeps it in device_ only once it has opened; reads and
 * writes go through that pointer and do nothing while it is null. settings_ and clock_ are
 * references, so both must outlive this object.
 */
#include "loader/serial/SerialPort.h"

#include <algorithm>
#include <utility>

namespace tarvo {

namespace {
constexpr int kPaceMs = 10;
constexpr int kByteWaitReads = 200;
} // namespace

SerialPort::SerialPort(const PortSettings& settings, Clock& clock, SerialDeviceFactory factory)
    : settings_(settings), clock_(clock), factory_(std::move(factory)) {}

SerialPort::~SerialPort() {
    ClosePort();
}

void SerialPort::SerialPause(int ms) {
    // A negative DownloadDelay can shorten a pause but never below nothing.
    const std::int64_t total = std::int64_t{ms} + settings_.DownloadDelay;
    // The clock is called even for an empty pause: 10 ms with a DownloadDelay of -15 totals -5 and
    // becomes sleep(0).
    clock_.sleep(std::max<std::int64_t>(total, 0));
}

std::string SerialPort::PortName(int number) {
    const std::string base = "COM" + std::to_string(number);
    // Windows opens ports from 10 up only by the prefixed name: 9 gives COM9, 10 gives \\.\COM10.
    return number <= 9 ? base : "\\\\.\\" + base;
}

int SerialPort::OpenPort(int baudRate) {
    if (device_)
        return kPortAlreadyOpen;
    auto device = factory_();
    if (!device) {
        lastOpenError_ = "No serial device available";
        return kPortOpenFailed;
    }
    const LineSettings line{baudRate, settings_.DataBits, settings_.StopBits, settings_.Parity};
    const Result opened = device->open(PortName(settings_.ComPort), line);
    if (!opened.ok()) {
        lastOpenError_ = opened.error().empty() ? "Cannot open port" : opened.error();
        return kPortOpenFailed;
    }
    lastOpenError_.clear();
    device_ = std::move(device);
    device_->purge();
    return kPortOpened;
}

void SerialPort::ClosePort() {
    if (!device_)
        return;
    device_->close();
    device_.reset();
}

void SerialPort::WritePaced(const std::uint8_t* bytes, int count) {
    for (int i = 0; i < count; ++i) {
        WriteBytes(bytes + i, 1);
        SerialPause(kPaceMs);
    }
}

void SerialPort::WriteBytes(const std::uint8_t* bytes, int count) {
    if (device_ && count > 0)
        device_->write(bytes, count);
}

bool SerialPort::ReadByteWait(std::uint8_t& byte) {
    SerialPause(kPaceMs);
    // At the 10 ms per byte that SerialDeviceWin32 sets, 200 empty reads wait about 2 seconds;
    // with no port open they return at once.
    for (int i = 0; i < kByteWaitReads; ++i) {
        std::uint8_t got = 0;
        if (ReadBytes(&got, 1) == 1) {
            byte = got;
            return true;
        }
    }
    return false;
}

int SerialPort::ReadBytes(std::uint8_t* buffer, int n) {
    if (!device_ || n <= 0)
        return 0;
    // Keeps a negative or too large count from a device within 0 to n, so callers can use it as a
    // length.
    return std::clamp(device_->read(buffer, n), 0, n);
}

void SerialPort::PurgePort() {
    if (device_)
        device_->purge();
}

void SerialPort::FlushPort() {
    if (device_)
        device_->flush();
}

bool SerialPort::ProbePort(int number) {
    // The probe shares the one port handle, so it runs only while none is open.
    if (device_)
        return false;
    auto device = factory_();
    return device && device->probe(PortName(number));
}

} // namespace tarvo
