#pragma once

#include <string>
#include <string_view>

namespace tarvo::loader {

// The progress log's messages end their lines with "\r\n"; the log's memo
// breaks lines at '\n'. Turns each "\r\n" into '\n', also when the pair is
// split between two messages (a trailing '\r' waits for the next one). A '\r'
// not followed by '\n' starts no line and is not shown.
class LogLineBreaks {
  public:
    // The text to show for the next message.
    std::string convert(std::string_view text);
    // The log was emptied.
    void reset() { heldReturn_ = false; }

  private:
    bool heldReturn_ = false;
};

} // namespace tarvo::loader
