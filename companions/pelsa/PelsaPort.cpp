/*
 * Decides which COM port to watch: the first argument wins, and the stored port counts just when
 * no argument was given.
 */
#include "companions/pelsa/PelsaPort.h"

#include <charconv>

namespace tarvo {

namespace {
constexpr int kHighestComPort = 255;
} // namespace

PelsaPort ChoosePelsaPort(const std::vector<std::string>& arguments, int storedComPort) {
    if (arguments.empty()) {
        if (storedComPort > 0)
            return {storedComPort, {}};
        return {0, "No keypad port is set. Choose one with Set Port in the editor, "
                   "or start Pelsa with the port number."};
    }
    const std::string& text = arguments.front();
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character that is no digit, so end must be the text's end:
    // "7x" parses as 7 but is refused, as are "0" and "256".
    if (error != std::errc() || end != text.data() + text.size() || number < 1 ||
        number > kHighestComPort)
        return {0, "\"" + text + "\" is not a COM port number (1 to 255)."};
    return {number, {}};
}

} // namespace tarvo
