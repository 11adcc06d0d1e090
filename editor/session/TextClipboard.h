#pragma once

#include <string>

namespace tarvo {

// The system clipboard as the editor writes to it: tests record the text
// instead of touching the desktop's clipboard.
class TextClipboard {
  public:
    virtual ~TextClipboard() = default;
    // Replaces the clipboard's content with `text` (UTF-8).
    virtual void SetText(const std::string& text) = 0;
};

} // namespace tarvo
