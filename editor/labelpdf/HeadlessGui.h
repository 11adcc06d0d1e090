#pragma once

#include <memory>

namespace tarvo::labels {

// Keeps a QGuiApplication for fonts and PDF writing while it lives, for a
// program that runs without a window (the command line): it makes one, on
// the offscreen platform outside Windows, when none exists yet, and otherwise
// does nothing. While it lives the toolkit's warnings are not printed: the
// command reports its own failures.
class HeadlessGui {
  public:
    HeadlessGui();
    ~HeadlessGui();
    HeadlessGui(const HeadlessGui&) = delete;
    HeadlessGui& operator=(const HeadlessGui&) = delete;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace tarvo::labels
