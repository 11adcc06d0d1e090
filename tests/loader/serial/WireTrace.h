#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::test {

// Builds the trace that SerialDeviceMemory should note, event by event, with
// every pause lengthened by the download delay, and folds it the same way.
class WireTrace {
  public:
    explicit WireTrace(int downloadDelay = 0) : delay_(downloadDelay) {}

    WireTrace& open(const std::string& name = "COM3") { return add("open " + name); }
    WireTrace& close() { return add("close"); }
    WireTrace& purge() { return add("purge"); }
    WireTrace& flush() { return add("flush"); }
    WireTrace& pause(int ms) {
        const int total = ms + delay_;
        return add("s" + std::to_string(total < 0 ? 0 : total));
    }
    WireTrace& read(int asked, int got, int times = 1) {
        for (int i = 0; i < times; ++i)
            add("r" + std::to_string(asked) + ":" + std::to_string(got));
        return *this;
    }
    // One write call.
    WireTrace& write(std::initializer_list<std::uint8_t> bytes) {
        return add("w" + Hex(std::vector<std::uint8_t>(bytes)));
    }
    // One write call per byte, each followed by the pacing pause.
    WireTrace& paced(std::initializer_list<std::uint8_t> bytes) {
        for (std::uint8_t b : bytes) {
            write({b});
            pause(10);
        }
        return *this;
    }
    // ReadByteWait on a line that stays silent.
    WireTrace& byteWaitSilent() { return pause(10).read(1, 0, 200); }
    WireTrace& note(const std::string& token) { return add(token); }

    std::string str() const {
        std::string text;
        for (const auto& [token, count] : tokens_) {
            if (!text.empty())
                text += ", ";
            text += token;
            if (count > 1)
                text += " x" + std::to_string(count);
        }
        return text;
    }

  private:
    static std::string Hex(const std::vector<std::uint8_t>& bytes) {
        std::string text;
        char digits[4];
        for (std::uint8_t b : bytes) {
            std::snprintf(digits, sizeof digits, " %02X", b);
            text += digits;
        }
        return text;
    }
    WireTrace& add(const std::string& token) {
        if (!tokens_.empty() && tokens_.back().first == token)
            ++tokens_.back().second;
        else
            tokens_.emplace_back(token, 1);
        return *this;
    }

    int delay_;
    std::vector<std::pair<std::string, int>> tokens_;
};

} // namespace tarvo::test
