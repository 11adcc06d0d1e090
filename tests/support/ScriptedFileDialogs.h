#pragma once

#include "desktop/FileDialogs.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace tarvo::test {

// Open and save dialogs in tests: every dialog is noted and answered from
// `answers` (an empty name, or a script that has run out, cancels).
class ScriptedFileDialogs final : public FileDialogs {
  public:
    struct Shown {
        bool save = false;
        FileDialogRequest request;
    };

    std::optional<std::string> chooseFileToOpen(const FileDialogRequest& request) override {
        return answer(false, request);
    }
    std::optional<std::string> chooseFileToSave(const FileDialogRequest& request) override {
        return answer(true, request);
    }

    std::vector<Shown> shown;
    std::deque<std::string> answers;

  private:
    std::optional<std::string> answer(bool save, const FileDialogRequest& request) {
        shown.push_back({save, request});
        if (answers.empty())
            return std::nullopt;
        const std::string chosen = answers.front();
        answers.pop_front();
        if (chosen.empty())
            return std::nullopt;
        return chosen;
    }
};

} // namespace tarvo::test
