#pragma once

#include <cstdint>

namespace tarvo {

// What the model needs to know about the keyboard when it converts a key
// number into a code: the editor window's modifier latch and the state of the
// PC keyboard at the moment of the call. The editor window implements it.
class KeyboardStateSource {
  public:
    virtual ~KeyboardStateSource() = default;
    // The window's modifier latch: bit 0 left Shift, bit 1 right Shift, bit 2
    // left Ctrl, bit 3 right Ctrl, bit 5 Caps Lock. Other bits are ignored.
    virtual std::uint8_t GetModifiers() const = 0;
    // True when the PC keyboard's Caps Lock is toggled on.
    virtual bool SystemCapsLockOn() const = 0;
    // True when a Shift key of the PC keyboard is held down.
    virtual bool SystemShiftDown() const = 0;
};

// Modifier latch bits.
inline constexpr std::uint8_t kLatchLShift = 0x01;
inline constexpr std::uint8_t kLatchRShift = 0x02;
inline constexpr std::uint8_t kLatchLCtrl = 0x04;
inline constexpr std::uint8_t kLatchRCtrl = 0x08;
inline constexpr std::uint8_t kLatchCapsLock = 0x20;

} // namespace tarvo
