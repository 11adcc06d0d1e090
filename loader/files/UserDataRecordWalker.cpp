/*
 * Tracks the position within a user data image as a state machine that takes one value per call
 * and looks neither ahead nor back. A key record runs through its number, two flag values, the
 * repeated number and two blocks, each preceded by its length. ReadUserDataBytes feeds it every
 * value, then asks whether it stopped inside a record and which key came last.
 */
#include "loader/files/UserDataRecordWalker.h"

namespace tarvo {

namespace {

constexpr std::uint32_t kRecordPrefix = 0x40;
constexpr std::uint32_t kParameterRecord = 0x01;
constexpr std::uint32_t kKeyRecord = 0x02;
constexpr std::uint32_t kKeyLimit = 48;

} // namespace

void UserDataRecordWalker::feed(std::uint32_t value) {
    switch (state_) {
    case State::BetweenRecords:
        if (value == kRecordPrefix) {
            state_ = State::AfterPrefix;
        }
        break;
    case State::AfterPrefix:
        if (value == kParameterRecord) {
            state_ = State::ParameterCount;
        } else if (value == kKeyRecord) {
            state_ = State::KeyNumber;
        } else {
            // The value that failed to match is used up here, so a second 0x40 in a row does not
            // start a record.
            state_ = State::BetweenRecords;
        }
        break;
    case State::ParameterCount:
        counter_ = value;
        // A zero count must skip the block state, where decrementing the unsigned counter would
        // wrap round.
        state_ = value == 0 ? State::BetweenRecords : State::ParameterBytes;
        break;
    case State::ParameterBytes:
        if (--counter_ == 0) {
            state_ = State::BetweenRecords;
        }
        break;
    case State::KeyNumber:
        lastKeyNumber_ = static_cast<std::uint8_t>(value & 0xFF);
        // Key 47 goes on to the flags, while 48 ends the record at once.
        state_ = value < kKeyLimit ? State::Level2Flags : State::BetweenRecords;
        break;
    case State::Level2Flags:
        state_ = State::Level1Flags;
        break;
    case State::Level1Flags:
        state_ = State::RepeatedKeyNumber;
        break;
    case State::RepeatedKeyNumber:
        state_ = State::Level1Length;
        break;
    case State::Level1Length:
        counter_ = value;
        state_ = value == 0 ? State::Level2Length : State::Level1Block;
        break;
    case State::Level1Block:
        if (--counter_ == 0) {
            state_ = State::Level2Length;
        }
        break;
    case State::Level2Length:
        counter_ = value;
        state_ = value == 0 ? State::BetweenRecords : State::Level2Block;
        break;
    case State::Level2Block:
        if (--counter_ == 0) {
            state_ = State::BetweenRecords;
        }
        break;
    }
}

} // namespace tarvo
