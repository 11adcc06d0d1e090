#pragma once

#include "common/Result.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tarvo {

// The line settings an open applies: the port settings record with the line
// speed that the caller of OpenPort passes.
struct LineSettings {
    std::int32_t BaudRate = 9600;
    std::int32_t DataBits = 8;
    std::int32_t StopBits = 0; // Windows comm-state code: 0 one, 2 two
    std::int32_t Parity = 0;   // Windows comm-state code: 0 None ... 4 Space
};

// The reason an open or probe gives for a device that exists but is no
// terminal (a regular file, a pipe, a disk, /dev/null): nothing is written to
// such a device. It reads after the device's name ("/tmp/x is not a serial port").
inline constexpr const char* kNotASerialPort = "is not a serial port";
// The reason for the terminal the program itself runs in (its controlling
// terminal, or one of its standard streams): keypad commands written there
// would reach the user's screen, and its line settings the user's shell.
inline constexpr const char* kOwnTerminal =
    "is the terminal this program runs in, not a serial port";

// One serial device as the port layer sees it. A device object is used for one
// open at a time; the port layer makes a new one for every open or probe.
class SerialDevice {
  public:
    virtual ~SerialDevice() = default;

    // Opens the named port ("COM3", "\\.\COM12") for exclusive reading and
    // writing and configures it: the line settings, no flow control, raw bytes,
    // and the read time-outs (see read). Refused settings are not reported.
    // Only a terminal device (a serial port) is kept open: anything else is
    // refused with kNotASerialPort, the program's own terminal with
    // kOwnTerminal, before a byte is written. On failure the error is the
    // system's reason in words ("Permission denied"), kNotASerialPort or
    // kOwnTerminal. The device's line settings are put back as they were when
    // it is closed.
    virtual Result open(const std::string& portName, const LineSettings& line) = 0;
    // Reads up to n bytes. Returns once n bytes have come, or when 10 ms for each
    // byte asked for have passed in total, or when 100 ms have passed since the
    // latest byte; returns the count that came (0 on failure).
    virtual int read(std::uint8_t* buffer, int n) = 0;
    // One write of the whole sequence; failures are not reported.
    virtual void write(const std::uint8_t* bytes, int count) = 0;
    // Discards what waits in the receive and transmit buffers.
    virtual void purge() = 0;
    // Waits until the transmit buffer is written out.
    virtual void flush() = 0;
    virtual void close() = 0;
    // Opens the named port exclusively, tells whether it is a terminal device
    // (the rule open keeps to), and closes it again; changes no line settings
    // and sends nothing.
    virtual bool probe(const std::string& portName) = 0;
};

using SerialDeviceFactory = std::function<std::unique_ptr<SerialDevice>()>;

} // namespace tarvo
