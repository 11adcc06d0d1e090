#pragma once

#include "FileChooser.h"

#include <deque>
#include <optional>
#include <vector>

namespace tarvo::test {

// Open and save dialogs for tests: records every dialog shown and answers from
// a script (an empty name, or a script that has run out, cancels).
class ScriptedFileChooser final : public FileChooser {
  public:
    struct Shown {
        bool save = false;
        FileDialogRequest request;
    };

    std::optional<QString> ChooseFileToOpen(const FileDialogRequest& request) override {
        return Answer(false, request);
    }
    std::optional<QString> ChooseFileToSave(const FileDialogRequest& request) override {
        return Answer(true, request);
    }

    std::vector<Shown> shown;
    std::deque<QString> answers;

  private:
    std::optional<QString> Answer(bool save, const FileDialogRequest& request) {
        shown.push_back({save, request});
        if (answers.empty())
            return std::nullopt;
        const QString answer = answers.front();
        answers.pop_front();
        if (answer.isEmpty())
            return std::nullopt;
        return answer;
    }
};

} // namespace tarvo::test
