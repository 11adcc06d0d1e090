/*
 * Sorts the arguments in one pass, from the most specific form to the plainest. An error stops the
 * pass and leaves what was read before it in the result, so check `error` before using the paths.
 */
#include "editor/window/logic/WindowArguments.h"

namespace tarvo {

namespace {

constexpr std::string_view kScreenshot = "--screenshot";

// compare() takes at most the characters there are, so a text shorter than the prefix is simply
// unequal.
bool StartsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

WindowArguments ParseWindowArguments(const std::vector<std::string>& arguments) {
    WindowArguments result;
    bool havePath = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == kScreenshot) {
            if (i + 1 >= arguments.size()) {
                result.error = "option '--screenshot' needs a file name";
                return result;
            }
            // Takes the next argument as the value, even one that starts with '-', and steps over
            // it.
            result.screenshotPath = arguments[++i];
        } else if (StartsWith(argument, std::string(kScreenshot) + "=")) {
            // The extra 1 skips the '='.
            result.screenshotPath = argument.substr(kScreenshot.size() + 1);
            if (result.screenshotPath.empty()) {
                result.error = "option '--screenshot' needs a file name";
                return result;
            }
        } else if (StartsWith(argument, "--")) {
            result.error = "unknown option '" + argument + "'";
            return result;
        } else if (StartsWith(argument, "-") && argument.size() > 1) {
            // The window toolkit's own option.
        } else if (!havePath) {
            // A lone "-" also arrives here and counts as a path.
            result.definitionPath = argument;
            havePath = true;
        }
    }
    return result;
}

} // namespace tarvo
