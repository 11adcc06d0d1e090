/*
 * Sorts the command line into files, two screenshot paths and an error in one forward pass. Until
 * "--" is met, an argument is offered to TakePathOption under one option name and then the other,
 * and what neither claims is a file or an unknown option. The pass ends at the first error,
 * leaving what was gathered before it in the result.
 */
#include "loader/window/LoaderWindowArguments.h"

#include <string_view>

namespace tarvo::loader {

namespace {

constexpr std::string_view kScreenshot = "--screenshot";
constexpr std::string_view kPortsScreenshot = "--screenshot-ports";

// Takes "--name PATH" or "--name=PATH" into target. Returns false when the
// argument is not this option; sets error when its path is missing.
bool TakePathOption(const std::vector<std::string>& arguments, std::size_t& i,
                    std::string_view name, std::string& target, std::string& error) {
    const std::string& argument = arguments[i];
    if (argument == name) {
        if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
            error = "option '" + std::string(name) + "' needs a file name";
            return true;
        }
        // Moves the caller's index onto the path, so that its loop does not read the path again as
        // an argument. The path is taken as it stands, even one like "--x".
        target = arguments[++i];
        return true;
    }
    // With the "=" included, "--screenshot-ports=a.png" does not match "--screenshot=".
    const std::string prefix = std::string(name) + "=";
    if (argument.compare(0, prefix.size(), prefix) != 0)
        return false;
    target = argument.substr(prefix.size());
    if (target.empty())
        error = "option '" + std::string(name) + "' needs a file name";
    return true;
}

} // namespace

LoaderWindowArguments ParseLoaderWindowArguments(const std::vector<std::string>& arguments) {
    LoaderWindowArguments result;
    bool options = true;
    for (std::size_t i = 0; i < arguments.size() && result.error.empty(); ++i) {
        const std::string& argument = arguments[i];
        if (!options) {
            result.files.push_back(argument);
        } else if (argument == "--") {
            options = false;
        } else if (TakePathOption(arguments, i, kPortsScreenshot, result.portsScreenshotPath,
                                  result.error) ||
                   TakePathOption(arguments, i, kScreenshot, result.screenshotPath, result.error)) {
        } else if (argument.size() > 2 && argument.compare(0, 2, "--") == 0) {
            result.error = "unknown option '" + argument + "'";
        } else {
            // A lone "-" or "-x" lands here too: only longer arguments starting with "--" are
            // refused.
            result.files.push_back(argument);
        }
    }
    return result;
}

} // namespace tarvo::loader
