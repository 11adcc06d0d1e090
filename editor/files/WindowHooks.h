#pragma once

#include <string>

namespace tarvo {

// The main-window operations that reading and writing definition files call.
// The editor window implements them; the command line and the tests supply
// their own.
class WindowHooks {
  public:
    virtual ~WindowHooks() = default;

    // The key layout shown, 24 or 48; any value other than 48 counts as 24.
    virtual int GuiKeyLayout() const = 0;
    virtual void setGuiKeyLayout(int layout) = 0;
    // Switches the window to `layout`, selects key 0 on level 1 and refreshes
    // the view and the key pictures.
    virtual void ChangeGuiLayout(int layout) = 0;
    // Marks the definition as changed (true) or unchanged (false).
    virtual void ChangesPending(bool flag) = 0;
    // Shows the current macro with the cursor at `position`.
    virtual void CopyDataToScreen(int position) = 0;
    // Shows the "Level 1" tab.
    virtual void SelectLevelTab1() = 0;
    virtual void SetCaption(const std::string& text) = 0;
    // The path that Save uses (the save dialog's file name).
    virtual void SetSavePath(const std::string& path) = 0;
};

} // namespace tarvo
