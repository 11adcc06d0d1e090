#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tarvo {

// What the bootloader operations use of the loader's main window. Every hook is
// optional; an empty one does nothing.
struct BootloaderHooks {
    // Appends text to the progress log unchanged (lines carry their own "\r\n").
    std::function<void(const std::string&)> logProgress;
    // Appends the line that says which block is begun; a view with a progress
    // line of its own may let that line stand for it. Without it the line goes
    // to logProgress like any other.
    std::function<void(const std::string&)> logStep;
    // Before the first block: what each block is expected to take (ms), from
    // the fixed waits of its pause and, unless it is blank, its write, so that
    // the time left can be weighed by the blocks still to come.
    std::function<void(const std::vector<std::int64_t>&)> planSteps;
    // Steps the progress bar by one.
    std::function<void()> stepProgress;
    // The progress bar's maximum (the upgrade expects 109 when this is empty).
    std::function<int()> progressMaximum;
    std::function<void(int)> setProgressPosition;
    // Repaints the main window at once.
    std::function<void()> repaint;
    // Lets pending window messages run.
    std::function<void()> processMessages;
    // True when the upgrade is to stop: it is asked before the erase and before
    // each block, never while a block is written.
    std::function<bool()> stopRequested;
    // The bootloader's identity text (edBootloader) and its firmware version text
    // (edVersion1); called only when the bootloader answered.
    std::function<void(const std::string&)> setBootloaderText;
    std::function<void(const std::string&)> setVersionText;
};

} // namespace tarvo
