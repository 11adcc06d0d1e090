#pragma once

#include <cstdint>

namespace tarvo {

// Follows the records of a user data image value by value to find the key
// numbers, skipping the parameter record and the macro blocks by their length
// bytes so that macro bytes are never taken for records. Only records that
// start with the prefix 0x40 are recognised.
class UserDataRecordWalker {
  public:
    // Feeds the next image value (the full value read, not only its low byte).
    void feed(std::uint32_t value);

    // Key number of the latest key record seen (low 8 bits), 0 before any.
    std::uint8_t lastKeyNumber() const { return lastKeyNumber_; }
    // True when the values so far end inside a record: after its prefix and
    // before its last byte.
    bool insideRecord() const { return state_ != State::BetweenRecords; }

  private:
    enum class State {
        BetweenRecords,
        AfterPrefix,
        ParameterCount,
        ParameterBytes,
        KeyNumber,
        Level2Flags,
        Level1Flags,
        RepeatedKeyNumber,
        Level1Length,
        Level1Block,
        Level2Length,
        Level2Block,
    };

    State state_ = State::BetweenRecords;
    std::uint32_t counter_ = 0;
    std::uint8_t lastKeyNumber_ = 0;
};

} // namespace tarvo
