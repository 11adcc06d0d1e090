/*
 * Keeps bytes in arrival order with two indices that wrap at the capacity, and a separate count
 * that alone decides whether the ring is empty or can accept a chunk.
 */
#include "loader/usb/ByteRing.h"

namespace tarvo {

bool ByteRing::put(const std::uint8_t* bytes, std::size_t count) {
    // With 1000 bytes held, a chunk of 23 fits and one of 24 is refused.
    if (count_ + count >= kCapacity)
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        bytes_[writeIndex_] = bytes[i];
        writeIndex_ = (writeIndex_ + 1) % kCapacity;
    }
    count_ += count;
    return true;
}

std::size_t ByteRing::take(std::uint8_t* out, std::size_t max) {
    std::size_t n = 0;
    while (n < max && count_ > 0)
        out[n++] = pop();
    return n;
}

std::uint8_t ByteRing::pop() {
    if (count_ == 0)
        return 0;
    const std::uint8_t byte = bytes_[readIndex_];
    readIndex_ = (readIndex_ + 1) % kCapacity;
    --count_;
    return byte;
}

} // namespace tarvo
