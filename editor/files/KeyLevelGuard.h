#pragma once

#include "editor/model/KeypadClass.h"

namespace tarvo {

// Remembers the model's current key and level and makes them current again
// when it goes out of scope, on every path.
class KeyLevelGuard {
  public:
    explicit KeyLevelGuard(TKeypadClass& keypad)
        : keypad_(keypad), key_(keypad.Key()), level_(keypad.Level()) {}
    ~KeyLevelGuard() {
        keypad_.setKey(key_);
        keypad_.setLevel(level_);
    }
    KeyLevelGuard(const KeyLevelGuard&) = delete;
    KeyLevelGuard& operator=(const KeyLevelGuard&) = delete;

  private:
    TKeypadClass& keypad_;
    std::uint8_t key_;
    std::uint8_t level_;
};

} // namespace tarvo
