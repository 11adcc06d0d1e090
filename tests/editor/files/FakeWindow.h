/*
 * Hands tests a window whose hooks append text to one shared list, so a test can compare both
 * which hooks ran and in what order.
 */
#pragma once

#include "editor/files/WindowHooks.h"

#include <string>
#include <vector>

namespace tarvo::test {

// A window that records every hook call in order, as text.
class FakeWindow : public WindowHooks {
  public:
    explicit FakeWindow(int layout = 24) : layout(layout) {}

    // Adds no entry to `calls`, so a test can compare the list exactly however often the layout is
    // read.
    int GuiKeyLayout() const override { return layout; }
    void setGuiKeyLayout(int value) override {
        layout = value;
        calls.push_back("setGuiKeyLayout " + std::to_string(value));
    }
    // Only recorded: `layout` keeps its value, and GuiKeyLayout() still returns what
    // setGuiKeyLayout() last stored.
    void ChangeGuiLayout(int value) override {
        calls.push_back("ChangeGuiLayout " + std::to_string(value));
    }
    void ChangesPending(bool flag) override {
        calls.push_back(std::string("ChangesPending ") + (flag ? "true" : "false"));
    }
    void CopyDataToScreen(int position) override {
        calls.push_back("CopyDataToScreen " + std::to_string(position));
    }
    void SelectLevelTab1() override { calls.push_back("SelectLevelTab1"); }
    void SetCaption(const std::string& text) override { calls.push_back("SetCaption " + text); }
    void SetSavePath(const std::string& path) override { calls.push_back("SetSavePath " + path); }

    int layout;
    std::vector<std::string> calls;
};

} // namespace tarvo::test
