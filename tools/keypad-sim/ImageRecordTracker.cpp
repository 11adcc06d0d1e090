/*
 * Walks image bytes one at a time through a small state machine, so that 40 45 00 ends the image
 * only between records. take() picks the next state and counts the current header or body down in
 * remaining_, while blockDone() leads from one macro block to the next and then to a new record.
 * One tracker can serve several downloads if reset() runs before each.
 */
#include "tools/keypad-sim/ImageRecordTracker.h"

#include "tools/keypad-sim/KeypadCommandBytes.h"

namespace tarvo {

namespace {
using namespace sim;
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
    // The key header sets the count to 2, so two length bytes of 00 lead straight back to
    // Boundary.
    --blocksLeft_;
    state_ = blocksLeft_ > 0 ? State::BlockLength : State::Boundary;
}

bool ImageRecordTracker::take(std::uint8_t byte) {
    // Kept in every state, so an end command that overlaps the loss of structure is still seen: in
    // 40 45 40 45 00 the third byte loses it, yet the last three match.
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
        } else if (byte == kWriteMode) {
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
        // A match leaves the state as it is, so structured() still answers false afterwards.
        return taken_ >= 3 && last_[0] == kPrefix && last_[1] == kWriteMode &&
               last_[2] == kWriteEnd;
    }
    return false;
}

} // namespace tarvo
