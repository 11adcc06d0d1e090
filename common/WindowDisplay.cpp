/*
 * Decides from the command line and the environment whether a window can be opened, and strips the
 * toolkit's display options from an argument list. Both jobs share one option matcher and stop
 * looking for options at "--". The environment is reached through a lookup function passed in, so
 * DisplayAvailable can be given another one than the process's own.
 */
#include "common/WindowDisplay.h"

#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace tarvo {

namespace {

// The toolkit takes its options with one dash or two.
bool IsToolkitOption(std::string_view argument, std::string_view name) {
    // Two dashes are tested first, since such an argument also starts with one.
    if (argument.starts_with("--"))
        argument.remove_prefix(2);
    else if (argument.starts_with("-"))
        argument.remove_prefix(1);
    else
        return false;
    return argument == name;
}

// The value given to the toolkit option `name`, or nullptr.
[[maybe_unused]] const std::string* OptionValue(const std::vector<std::string>& arguments,
                                                std::string_view name) {
    // The last argument is not tried, as no value can follow it.
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "--")
            break;
        if (IsToolkitOption(arguments[i], name))
            return &arguments[i + 1];
    }
    return nullptr;
}

// A variable set to empty text counts as unset.
[[maybe_unused]] bool IsSet(const EnvironmentLookup& environment, const char* name) {
    const std::optional<std::string> value = environment(name);
    return value && !value->empty();
}

} // namespace

EnvironmentLookup ProcessEnvironment() {
    // Reads the environment at each call and copies the value, so the caller holds no pointer into
    // it.
    return [](const std::string& name) -> std::optional<std::string> {
        if (const char* value = std::getenv(name.c_str()))
            return std::string(value);
        return std::nullopt;
    };
}

bool DisplayAvailable(const std::vector<std::string>& arguments,
                      const EnvironmentLookup& environment) {
#if defined(_WIN32) || defined(__APPLE__)
    static_cast<void>(arguments);
    static_cast<void>(environment);
    return true;
#else
    const bool x11 = IsSet(environment, "DISPLAY") || OptionValue(arguments, "display") != nullptr;
    const bool wayland =
        IsSet(environment, "WAYLAND_DISPLAY") || IsSet(environment, "WAYLAND_SOCKET");
    std::string platforms;
    // The option hides the variable even when its value is empty; the choice then falls to
    // whichever display is set.
    if (const std::string* option = OptionValue(arguments, "platform"))
        platforms = *option;
    else if (const std::optional<std::string> variable = environment("QT_QPA_PLATFORM"))
        platforms = *variable;
    if (platforms.empty())
        return x11 || wayland;
    // "wayland;xcb": the first that works; "xcb:option=value": options after ':'.
    std::string_view rest = platforms;
    // With only DISPLAY set, "wayland;xcb:a=b" fails on its first entry, is cut to "xcb" on its
    // second, and returns true.
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        std::string_view entry = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        entry = entry.substr(0, entry.find(':'));
        if (entry.empty())
            continue;
        if (entry == "xcb") {
            if (x11)
                return true;
        } else if (entry.starts_with("wayland")) {
            // The prefix test also takes names such as "wayland-egl".
            if (wayland)
                return true;
        } else {
            return true;
        }
    }
    return false;
#endif
}

std::vector<std::string> WithoutDisplayOptions(const std::vector<std::string>& arguments) {
    std::vector<std::string> result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--") {
            // "--" itself is kept, so the program's own parser still sees where options end.
            result.insert(result.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i),
                          arguments.end());
            break;
        }
        if ((IsToolkitOption(arguments[i], "platform") ||
             IsToolkitOption(arguments[i], "display")) &&
            i + 1 < arguments.size()) {
            // Skips the value too: "-platform xcb a.txt" leaves "a.txt". An option in last place
            // has no value and is kept.
            ++i;
            continue;
        }
        result.push_back(arguments[i]);
    }
    return result;
}

} // namespace tarvo
