#pragma once

#include "common/Clock.h"
#include "loader/serial/SerialDevice.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tarvo {

// A serial line in memory, for tests: the loader's side goes through the
// devices that Factory() makes, the keypad's side is scripted. Time is the
// VirtualClock's: a read that waits for missing data advances it by exactly the
// read time-out, so a silent keypad costs what it would on a real port.
//
// Everything that happens is noted in a trace, one token per event:
//   "open COM3", "open! COM3" (refused), "probe COM3", "close",
//   "w 40 45 00" (one write call and its bytes), "r16:15" (a read of 16 that
//   got 15), "purge", "flush", "s10" (a pause, when the port layer sleeps on
//   TracingClock()). Equal tokens in a row are folded: "r1:0 x200".
class SerialDeviceMemory {
  public:
    // Sees the bytes of every write call, with the line to queue replies on.
    using Responder = std::function<void(SerialDeviceMemory&, std::span<const std::uint8_t>)>;

    struct WriteCall {
        std::int64_t at; // virtual time of the write
        std::vector<std::uint8_t> bytes;
    };

    explicit SerialDeviceMemory(VirtualClock& clock);
    SerialDeviceMemory(const SerialDeviceMemory&) = delete;
    SerialDeviceMemory& operator=(const SerialDeviceMemory&) = delete;

    // Devices for the port layer; all of them work on this line.
    SerialDeviceFactory Factory();
    // The virtual clock, with every sleep also noted in the trace.
    Clock& TracingClock() { return tracingClock_; }
    VirtualClock& Virtual() { return clock_; }

    // --- the keypad's side ---
    void SetResponder(Responder responder) { responder_ = std::move(responder); }
    // Queues a byte that arrives delayMs from now (after the bytes queued before it).
    void QueueByte(std::uint8_t byte, std::int64_t delayMs = 0);
    void QueueBytes(std::span<const std::uint8_t> bytes, std::int64_t delayMs = 0);

    // --- faults ---
    // Makes every open fail with this reason; empty: opens succeed.
    void FailOpen(std::string reason) { openFailure_ = std::move(reason); }
    // Only these names open (others fail with "No such file or directory");
    // empty: every name opens.
    void SetPorts(std::vector<std::string> names) { ports_ = std::move(names); }
    // Whether the probe finds a character device (default true).
    void SetCharacterDevice(bool isCharacterDevice) { characterDevice_ = isCharacterDevice; }

    // --- what happened ---
    bool IsOpen() const { return open_; }
    // The name of the open port; empty when closed.
    const std::string& OpenName() const { return openName_; }
    // Successful opens so far; a responder can tell a new session by it.
    int OpenCount() const { return openCount_; }
    const std::vector<WriteCall>& Writes() const { return writes_; }
    std::vector<std::uint8_t> WrittenBytes() const;
    // Bytes queued and not yet read (in flight ones included).
    std::size_t Pending() const { return incoming_.size(); }
    std::string Trace() const;
    void ClearTrace();
    void Note(const std::string& token);

  private:
    class Device;
    class Tracing final : public Clock {
      public:
        explicit Tracing(SerialDeviceMemory& line) : line_(line) {}
        std::int64_t now() const override { return line_.clock_.now(); }
        void sleep(std::int64_t ms) override;

      private:
        SerialDeviceMemory& line_;
    };
    struct Incoming {
        std::uint8_t byte;
        std::int64_t arrival;
    };

    Result DoOpen(const std::string& name);
    int DoRead(std::uint8_t* buffer, int n);
    void DoWrite(const std::uint8_t* bytes, int count);
    void DoPurge();
    void DoClose();
    bool DoProbe(const std::string& name);
    bool Present(const std::string& name) const;

    VirtualClock& clock_;
    Tracing tracingClock_{*this};
    Responder responder_;
    std::deque<Incoming> incoming_;
    std::string openFailure_;
    std::vector<std::string> ports_;
    bool characterDevice_ = true;
    bool open_ = false;
    std::string openName_;
    int openCount_ = 0;
    std::vector<WriteCall> writes_;
    std::vector<std::pair<std::string, int>> trace_;
};

} // namespace tarvo
