#pragma once

#include <optional>

namespace tarvo {

// Asks the platform whether the PC keyboard's Caps Lock is on.
class CapsLockProbe {
  public:
    virtual ~CapsLockProbe() = default;
    // On or off as the platform reports it; nothing when the platform
    // cannot tell (no display connection, a window system that keeps it to
    // itself).
    virtual std::optional<bool> CapsLockOn() const = 0;
};

// A probe that can never tell.
class NoCapsLockProbe final : public CapsLockProbe {
  public:
    std::optional<bool> CapsLockOn() const override { return std::nullopt; }
};

} // namespace tarvo
