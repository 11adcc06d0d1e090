#pragma once

#include "PortPrompter.h"

namespace tarvo {

// Real message boxes, over the active window.
class QtPortPrompter final : public PortPrompter {
  public:
    void showMessage(std::string_view text, std::string_view caption) override;
};

} // namespace tarvo
