#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

namespace tarvo {

// Reads the bytes of a file held in memory one at a time, as a C stream would:
// get() gives each byte as an unsigned char value, then EOF at the end. Counts
// the lines it has gone through, for messages that name a line.
class ByteCursor {
  public:
    explicit ByteCursor(std::string_view bytes) : bytes_(bytes) {}

    int get() {
        if (pos_ >= bytes_.size())
            return EOF;
        const auto c = static_cast<unsigned char>(bytes_[pos_++]);
        if (c == '\n')
            ++line_;
        return c;
    }
    // Steps back over the byte get() gave last; nothing after EOF.
    void unget(int c) {
        if (c != EOF && pos_ > 0) {
            --pos_;
            if (c == '\n')
                --line_;
        }
    }

    // The line of the byte get() gives next, counted from 1.
    std::size_t line() const { return line_; }

  private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
};

} // namespace tarvo
