/*
 * Turns the box into one escaped piece of text, writes it and returns without waiting for input.
 */
#include "desktop/StreamMessageBoxes.h"

#include "common/TerminalText.h"

#include <string_view>

namespace tarvo {

MessageAnswer StreamMessageBoxes::show(const MessageBoxData& box) {
    // The box's lines as lines of the stream: "\r\n" becomes "\n".
    std::string text;
    text.reserve(box.text.size());
    for (std::size_t i = 0; i < box.text.size(); ++i) {
        // Only a '\r' directly before '\n' is dropped; a lone one stays in the text and reaches
        // TerminalText.
        if (box.text[i] == '\r' && i + 1 < box.text.size() && box.text[i + 1] == '\n')
            continue;
        text += box.text[i];
    }
    std::string line = program_ + ": ";
    if (!box.caption.empty())
        line += std::string(box.caption) + ": ";
    line += text;
    stream_ << TerminalText(line) << '\n';
    // Flushed now, so the message does not sit in the stream's buffer.
    stream_.flush();
    if (box.icon == MessageIcon::Error)
        errorShown_ = true;
    return box.defaultButton;
}

} // namespace tarvo
