#pragma once

#include <QString>

namespace tarvo {

// The editor's message boxes. The window asks through this interface only, so
// tests can answer from a script.
class Prompter {
  public:
    enum class Answer { Yes, No, Cancel };

    virtual ~Prompter() = default;

    // An error box with an OK button.
    virtual void Error(const QString& text) = 0;
    // A warning box with an OK button: something went through, but not quite
    // as the user would expect.
    virtual void Warning(const QString& text) = 0;
    // A confirmation box with Yes, No and Cancel.
    virtual Answer Confirm(const QString& text) = 0;
};

} // namespace tarvo
