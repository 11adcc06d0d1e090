/*
 * Simulates a serial line in virtual time, so tests of time-outs run without real waiting. Devices
 * from Factory share the state of one line object, which must outlive them. A write is recorded
 * and handed to the responder at once; the responder queues bytes with arrival times, and a read
 * advances the clock to those arrivals or to its time-out. Opens, reads, writes and pauses leave
 * tokens in one trace, in the order they happened.
 */
#include "loader/serial/testing/SerialDeviceMemory.h"

#include <algorithm>
#include <cstdio>

namespace tarvo {

namespace {
// These match the time-outs SerialDeviceWin32 sets: 10 ms per requested byte in total, and 100 ms
// between bytes.
constexpr std::int64_t kReadMsPerByte = 10;
constexpr std::int64_t kReadIntervalMs = 100;

std::string Hex(std::span<const std::uint8_t> bytes) {
    std::string text;
    char digits[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(digits, sizeof digits, " %02X", b);
        text += digits;
    }
    return text;
}
} // namespace

// One open of the line, as the port layer holds it.
class SerialDeviceMemory::Device final : public SerialDevice {
  public:
    explicit Device(SerialDeviceMemory& line) : line_(line) {}
    ~Device() override { close(); }

    Result open(const std::string& portName, const LineSettings&) override {
        if (open_)
            return Result::failure("Device or resource busy");
        Result result = line_.DoOpen(portName);
        // This flag belongs to the one device, apart from the line's own. A second device refused
        // as busy keeps it false, so destroying that device does not close the line under the
        // first.
        open_ = result.ok();
        return result;
    }
    int read(std::uint8_t* buffer, int n) override { return open_ ? line_.DoRead(buffer, n) : 0; }
    void write(const std::uint8_t* bytes, int count) override {
        if (open_)
            line_.DoWrite(bytes, count);
    }
    void purge() override {
        if (open_)
            line_.DoPurge();
    }
    void flush() override {
        if (open_)
            line_.Note("flush");
    }
    void close() override {
        if (open_)
            line_.DoClose();
        open_ = false;
    }
    bool probe(const std::string& portName) override { return line_.DoProbe(portName); }

  private:
    SerialDeviceMemory& line_;
    bool open_ = false;
};

// Code under test that is given this clock gets its pauses into the trace, as "s10" for 10 ms. The
// waits inside DoRead advance clock_ directly and so add no such token.
void SerialDeviceMemory::Tracing::sleep(std::int64_t ms) {
    line_.Note("s" + std::to_string(ms));
    line_.clock_.sleep(ms);
}

SerialDeviceMemory::SerialDeviceMemory(VirtualClock& clock) : clock_(clock) {}

SerialDeviceFactory SerialDeviceMemory::Factory() {
    return [this] { return std::make_unique<Device>(*this); };
}

void SerialDeviceMemory::QueueByte(std::uint8_t byte, std::int64_t delayMs) {
    // A negative delay counts as 0. Arrival times never decrease along the queue, which DoRead and
    // DoPurge rely on when they look only at the front: a byte due at 50 followed by one with no
    // delay makes both arrive at 50.
    std::int64_t arrival = clock_.now() + std::max<std::int64_t>(delayMs, 0);
    // Bytes keep their order on the line.
    if (!incoming_.empty())
        arrival = std::max(arrival, incoming_.back().arrival);
    incoming_.push_back({byte, arrival});
}

void SerialDeviceMemory::QueueBytes(std::span<const std::uint8_t> bytes, std::int64_t delayMs) {
    for (std::uint8_t b : bytes)
        QueueByte(b, delayMs);
}

std::vector<std::uint8_t> SerialDeviceMemory::WrittenBytes() const {
    std::vector<std::uint8_t> all;
    for (const WriteCall& call : writes_)
        all.insert(all.end(), call.bytes.begin(), call.bytes.end());
    return all;
}

void SerialDeviceMemory::Note(const std::string& token) {
    // Equal tokens in a row are counted, not repeated, so 200 empty one-byte reads show as "r1:0
    // x200".
    if (!trace_.empty() && trace_.back().first == token)
        ++trace_.back().second;
    else
        trace_.emplace_back(token, 1);
}

std::string SerialDeviceMemory::Trace() const {
    std::string text;
    for (const auto& [token, count] : trace_) {
        if (!text.empty())
            text += ", ";
        text += token;
        if (count > 1)
            text += " x" + std::to_string(count);
    }
    return text;
}

void SerialDeviceMemory::ClearTrace() {
    trace_.clear();
}

bool SerialDeviceMemory::Present(const std::string& name) const {
    // An empty list means that any port name exists.
    return ports_.empty() || std::find(ports_.begin(), ports_.end(), name) != ports_.end();
}

Result SerialDeviceMemory::DoOpen(const std::string& name) {
    std::string reason;
    if (open_)
        reason = "Device or resource busy";
    else if (!openFailure_.empty())
        reason = openFailure_;
    else if (!Present(name))
        reason = "No such file or directory";
    if (!reason.empty()) {
        Note("open! " + name);
        return Result::failure(reason);
    }
    Note("open " + name);
    open_ = true;
    openName_ = name;
    // Only a successful open counts. ScriptedKeypad compares this number to notice a new session.
    ++openCount_;
    return Result::success();
}

int SerialDeviceMemory::DoRead(std::uint8_t* buffer, int n) {
    if (n <= 0)
        return 0;
    std::int64_t now = clock_.now();
    const std::int64_t deadline = now + kReadMsPerByte * n;
    std::int64_t lastByte = now;
    int got = 0;
    while (got < n) {
        // The first byte may take the whole total time-out; after it the gap limit applies too.
        // With n = 20 the deadline is 200 ms; a byte at 30 moves the limit to 130, so if the next
        // is due at 150 the read ends at 130 with one byte.
        const std::int64_t limit =
            got == 0 ? deadline : std::min(deadline, lastByte + kReadIntervalMs);
        if (incoming_.empty() || incoming_.front().arrival > limit) {
            // Nothing more within the time-outs: the read waits them out.
            if (limit > now)
                clock_.advance(limit - now);
            break;
        }
        const Incoming next = incoming_.front();
        incoming_.pop_front();
        // A byte that is already waiting is taken without moving the clock, and the gap to the
        // next one counts from now, not from its arrival.
        if (next.arrival > now) {
            clock_.advance(next.arrival - now);
            now = next.arrival;
        }
        buffer[got++] = next.byte;
        lastByte = now;
    }
    Note("r" + std::to_string(n) + ":" + std::to_string(got));
    return got;
}

void SerialDeviceMemory::DoWrite(const std::uint8_t* bytes, int count) {
    if (count <= 0)
        return;
    std::span<const std::uint8_t> data(bytes, static_cast<std::size_t>(count));
    // Recorded before the responder runs, so the trace shows the write ahead of anything the
    // responder notes.
    writes_.push_back({clock_.now(), {data.begin(), data.end()}});
    Note("w" + Hex(data));
    if (responder_)
        responder_(*this, data);
}

void SerialDeviceMemory::DoPurge() {
    // What has arrived is dropped; bytes still on their way come in later.
    const std::int64_t now = clock_.now();
    // The queue is ordered by arrival, so the loop can stop at the first byte still to come; one
    // due exactly now is dropped.
    while (!incoming_.empty() && incoming_.front().arrival <= now)
        incoming_.pop_front();
    Note("purge");
}

void SerialDeviceMemory::DoClose() {
    // Unlike a purge, closing also drops bytes still on their way, so a late answer does not reach
    // the next open.
    incoming_.clear();
    open_ = false;
    openName_.clear();
    Note("close");
}

bool SerialDeviceMemory::DoProbe(const std::string& name) {
    Note("probe " + name);
    // A probe fails while the line is open and leaves the open state and count unchanged.
    return !open_ && openFailure_.empty() && Present(name) && characterDevice_;
}

} // namespace tarvo
