#pragma once

#include "desktop/MessageBoxes.h"

#include <ostream>
#include <string>

namespace tarvo {

// Message boxes that wait for no one: each box is written to a stream as
// "<program>: <caption>: <text>" (control characters escaped) and answered with
// its default button. For runs that nobody watches, such as a picture of the
// window taken from the command line, where a modal box would wait forever.
class StreamMessageBoxes final : public MessageBoxes {
  public:
    StreamMessageBoxes(std::ostream& stream, std::string program)
        : stream_(stream), program_(std::move(program)) {}

    MessageAnswer show(const MessageBoxData& box) override;

    // True once a box with the error icon was written.
    bool errorShown() const { return errorShown_; }

  private:
    std::ostream& stream_;
    std::string program_;
    bool errorShown_ = false;
};

} // namespace tarvo
