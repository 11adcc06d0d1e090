#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tarvo {

// The 1024-byte ring of one HID worker. A chunk is taken whole or not at all: it is
// accepted only while the ring stays below its capacity afterwards, so at most 1023
// bytes are ever held. Not thread-safe; the owning worker guards it with its lock.
class ByteRing {
  public:
    static constexpr std::size_t kCapacity = 1024;

    // Appends count bytes; false (and nothing appended) when count + size() would
    // reach kCapacity.
    bool put(const std::uint8_t* bytes, std::size_t count);
    // Moves up to max of the oldest bytes to out; returns how many.
    std::size_t take(std::uint8_t* out, std::size_t max);
    // The oldest byte, removed; 0 when the ring is empty.
    std::uint8_t pop();
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

  private:
    std::array<std::uint8_t, kCapacity> bytes_{};
    std::size_t count_ = 0;
    std::size_t writeIndex_ = 0;
    std::size_t readIndex_ = 0;
};

} // namespace tarvo
