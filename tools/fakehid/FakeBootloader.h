#pragma once

#include "tools/fakehid/FakeConfig.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace tarvo::fakehid {

// The keypad bootloader as the fake plays it: takes the byte stream of the output
// reports, answers its commands, keeps a 64000-byte flash, and applies the faults
// of its configuration. Not thread-safe; the fake's lock guards it.
class FakeBootloader {
  public:
    static constexpr std::size_t kFlashSize = 64000;

    FakeBootloader() { reset(); }

    // Takes a new configuration; memory and used once-faults stay.
    void configure(const FakeConfig& config) { config_ = config; }
    const FakeConfig& config() const { return config_; }
    // Back to a blank, present device with an empty command log.
    void reset();
    // Forgets a partly received command (a new open of the device).
    void restartStream() { stream_.clear(); }

    // Feeds stream bytes; returns the answer bytes.
    std::vector<std::uint8_t> feed(const std::uint8_t* bytes, std::size_t count);
    // True when the named fault applies now (a once-fault applies the first time).
    bool fault(const std::string& name);
    bool gone() const { return gone_; }

    const std::array<std::uint8_t, kFlashSize>& flash() const { return flash_; }
    const std::string& commandLog() const { return commandLog_; }

  private:
    // Handles one command at the front of the stream; false when it is incomplete.
    bool handleCommand(std::vector<std::uint8_t>& reply);
    void note(const std::string& line);
    void appendIdentity(const std::string& text, std::vector<std::uint8_t>& reply);
    void saveFlash() const;

    FakeConfig config_;
    std::set<std::string> usedOnceFaults_;
    std::vector<std::uint8_t> stream_;
    std::array<std::uint8_t, kFlashSize> flash_{};
    std::array<std::uint8_t, 512> block_{};
    int committedBlocks_ = 0;
    bool gone_ = false;
    std::string commandLog_;
};

} // namespace tarvo::fakehid
