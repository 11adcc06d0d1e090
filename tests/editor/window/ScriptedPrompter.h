#pragma once

#include "Prompter.h"

#include <QStringList>

#include <deque>

namespace tarvo::test {

// Message boxes for tests: records every text and answers questions from a
// script (Cancel when the script has run out).
class ScriptedPrompter final : public Prompter {
  public:
    void Error(const QString& text) override { errors << text; }
    void Warning(const QString& text) override { warnings << text; }
    Answer Confirm(const QString& text) override {
        questions << text;
        if (answers.empty())
            return Answer::Cancel;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    QStringList errors;
    QStringList warnings;
    QStringList questions;
    std::deque<Answer> answers;
};

} // namespace tarvo::test
