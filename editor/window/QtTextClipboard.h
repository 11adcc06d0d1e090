#pragma once

#include "editor/session/TextClipboard.h"

namespace tarvo {

// The application's clipboard (QGuiApplication::clipboard()).
class QtTextClipboard final : public TextClipboard {
  public:
    void SetText(const std::string& text) override;
};

} // namespace tarvo
