#pragma once

#include "desktop/MessageBoxes.h"

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>
#include <vector>

namespace tarvo::test {

// A message box as it was shown.
struct ShownBox {
    std::string text;
    std::string caption;
    MessageIcon icon = MessageIcon::Warning;
    MessageButtons buttons = MessageButtons::Ok;

    bool operator==(const ShownBox&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ShownBox& box) {
    return out << '[' << box.caption << "] " << box.text;
}

// Message boxes in tests: every box is noted; a box with the OK button only
// answers OK, a question takes its answer from `answers`. A question the
// script has no answer for gets the box's "no" (Cancel, No for a Yes/No box)
// and, when `strict`, fails the test.
class ScriptedMessageBoxes final : public MessageBoxes {
  public:
    MessageAnswer show(const MessageBoxData& box) override {
        boxes.push_back({std::string(box.text), std::string(box.caption), box.icon, box.buttons});
        if (box.buttons == MessageButtons::Ok)
            return MessageAnswer::Ok;
        if (answers.empty()) {
            if (strict)
                ADD_FAILURE() << "unexpected question: " << box.text;
            return box.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
        }
        const MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    // The texts of the boxes shown with `icon`, in order.
    std::vector<std::string> texts(MessageIcon icon) const {
        std::vector<std::string> shown;
        for (const ShownBox& box : boxes)
            if (box.icon == icon)
                shown.push_back(box.text);
        return shown;
    }

    std::vector<ShownBox> boxes;
    std::deque<MessageAnswer> answers;
    bool strict = false;
};

} // namespace tarvo::test
