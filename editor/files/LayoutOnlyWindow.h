#pragma once

#include "editor/files/WindowHooks.h"

#include <string>

namespace tarvo {

// The window as far as the definition files need one when there is no window
// (command line, benchmarks, fuzzing): it keeps the key layout and ignores the rest.
class LayoutOnlyWindow final : public WindowHooks {
  public:
    explicit LayoutOnlyWindow(int layout = 24) : layout_(layout) {}

    int GuiKeyLayout() const override { return layout_; }
    void setGuiKeyLayout(int layout) override { layout_ = layout; }
    void ChangeGuiLayout(int) override {}
    void ChangesPending(bool) override {}
    void CopyDataToScreen(int) override {}
    void SelectLevelTab1() override {}
    void SetCaption(const std::string&) override {}
    void SetSavePath(const std::string&) override {}

  private:
    int layout_;
};

} // namespace tarvo
