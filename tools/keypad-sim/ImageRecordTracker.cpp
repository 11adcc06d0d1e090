#include "ImageRecordTracker.h"

namespace tarvo {

namespace {
constexpr std::uint8_t kPrefix = 0x40;
constexpr std::uint8_t kParamRecord = 0x01;
constexpr std::uint8_t kKeyRecord = 0x02;
constexpr std::uint8_t kWriteOpcode = 0x45;
constexpr std::uint8_t kWriteEnd = 0x00;
constexpr std::size_t kKeyHeaderRest = 4; // k f2 f1 k
} // namespace

void ImageRecordTracker::reset() {
    state_ = State::Boundary;
    remaining_ = 0;
    blocksLeft_ = 0;
    last_ = {};
    taken_ = 0;
}

void ImageRecordTracker::blockDone() {
    --blocksLeft_;
    state_ = blocksLeft_ > 0 ? State::BlockLength : State::Boundary;
}

bool ImageRecordTracker::take(std::uint8_t byte) {
    last_ = {last_[1], last_[2], byte};
    ++taken_;

    switch (state_) {
    case State::Boundary:
        state_ = byte == kPrefix ? State::Prefix : State::Unstructured;
        return false;
    case State::Prefix:
        if (byte == kParamRecord) {
            state_ = State::ParamCount;
        } else if (byte == kKeyRecord) {
            state_ = State::KeyHeader;
            remaining_ = kKeyHeaderRest;
        } else if (byte == kWriteOpcode) {
            state_ = State::EndCommand;
        } else {
            state_ = State::Unstructured;
        }
        return false;
    case State::EndCommand:
        if (byte == kWriteEnd) {
            state_ = State::Boundary;
            return true;
        }
        state_ = State::Unstructured;
        return false;
    case State::ParamCount:
        remaining_ = byte;
        state_ = remaining_ > 0 ? State::ParamBody : State::Boundary;
        return false;
    case State::ParamBody:
        if (--remaining_ == 0)
            state_ = State::Boundary;
        return false;
    case State::KeyHeader:
        if (--remaining_ == 0) {
            state_ = State::BlockLength;
            blocksLeft_ = 2;
        }
        return false;
    case State::BlockLength:
        remaining_ = byte;
        if (remaining_ == 0)
            blockDone();
        else
            state_ = State::BlockBody;
        return false;
    case State::BlockBody:
        if (--remaining_ == 0)
            blockDone();
        return false;
    case State::Unstructured:
        return taken_ >= 3 && last_[0] == kPrefix && last_[1] == kWriteOpcode &&
               last_[2] == kWriteEnd;
    }
    return false;
}

} // namespace tarvo
