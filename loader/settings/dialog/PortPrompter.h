#pragma once

#include <string_view>

namespace tarvo {

// The message boxes of the port dialog and the companion programs: a modal box
// with an OK button. Windows show real boxes, tests script them.
class PortPrompter {
  public:
    virtual ~PortPrompter() = default;
    virtual void showMessage(std::string_view text, std::string_view caption) = 0;
};

} // namespace tarvo
