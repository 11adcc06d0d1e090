#include "editor/window/logic/ModifierLatch.h"

#include "editor/model/KeyboardStateSource.h"

namespace tarvo {

void ModifierLatch::SetFlag(std::uint8_t flag, bool down) {
    if (down)
        value_ = static_cast<std::uint8_t>(value_ | flag);
    else
        value_ = static_cast<std::uint8_t>(value_ & ~flag);
}

void ModifierLatch::AfterInsertion() {
    if ((value_ & kLatchCapsLock) == 0)
        value_ = 0;
}

void ModifierLatch::PcShiftDown() {
    SetFlag(kLatchLShift, true);
}

void ModifierLatch::PcShiftUp() {
    value_ = 0;
}

} // namespace tarvo
