#pragma once

#include <cstdint>

namespace tarvo {

// The window's on-screen modifier flags (bits as in KeyboardStateSource.h):
// set and cleared by the five modifier buttons, set by the PC's Shift key
// while the grid has the focus, and cleared after each insertion unless Caps
// Lock is latched.
class ModifierLatch {
  public:
    std::uint8_t Value() const { return value_; }

    // A modifier button went down (true) or up (false).
    void SetFlag(std::uint8_t flag, bool down);
    // A code went into the macro: all flags go unless Caps Lock is latched.
    void AfterInsertion();
    // The PC's Shift key went down in the grid (repeats change nothing more).
    void PcShiftDown();
    // The PC's Shift key went up in the grid: every flag goes, the on-screen
    // ones included.
    void PcShiftUp();
    // The grid lost the keyboard while the PC's Shift key was down, so its
    // release will not arrive: the flag that key set goes, the ones the
    // modifier buttons set stay.
    void PcKeysLost();

  private:
    std::uint8_t value_ = 0;
    // The PC's Shift key is down in the grid as far as its events tell.
    bool pcShiftHeld_ = false;
    // The left Shift flag is there because of that key, not a button.
    bool pcShiftSetFlag_ = false;
};

} // namespace tarvo
