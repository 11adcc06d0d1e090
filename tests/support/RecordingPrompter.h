#pragma once

#include "PortPrompter.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarvo::test {

// Message boxes in tests: each box is noted and answered at once with OK.
class RecordingPrompter final : public PortPrompter {
  public:
    struct Box {
        std::string text;
        std::string caption;
    };

    void showMessage(std::string_view text, std::string_view caption) override {
        boxes.push_back({std::string(text), std::string(caption)});
    }

    std::vector<Box> boxes;
};

} // namespace tarvo::test
