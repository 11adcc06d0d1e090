/*
 * Filters text character by character, keeping a pending '\r' in heldReturn_ between calls.
 */
#include "loader/window/LogLineBreaks.h"

namespace tarvo::loader {

std::string LogLineBreaks::convert(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (char c : text) {
        // In "\r\r\n" the second '\r' is held anew, so one '\n' comes out.
        if (heldReturn_) {
            heldReturn_ = false;
            if (c == '\n') {
                shown += '\n';
                continue;
            }
        }
        if (c == '\r')
            heldReturn_ = true;
        else
            shown += c;
    }
    return shown;
}

} // namespace tarvo::loader
