#pragma once

#include <QGroupBox>
#include <QToolBar>
#include <QToolButton>

namespace tarvo::loader {

// The few controls of the loader's window that draw themselves the way the
// window was laid out for.

// A tool bar framed on all four edges.
class FramedToolBar final : public QToolBar {
  public:
    using QToolBar::QToolBar;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// A separator of the tool bar: a gap of its width, as tall as the buttons,
// with an etched line down its middle when `line` is set.
class ToolSeparator final : public QWidget {
  public:
    ToolSeparator(const char* name, int width, int height, bool line, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool line_;
};

// A group box framed by an etched line, its title on the top edge over a gap
// in the line.
class EtchedGroupBox final : public QGroupBox {
  public:
    using QGroupBox::QGroupBox;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// A tool button that opens its menu on a click, marked by a small arrow beside
// its picture (the style's own mark would cover the caption). With the focus
// on it, Space, Enter and Down open the menu too.
class DropDownToolButton final : public QToolButton {
  public:
    using QToolButton::QToolButton;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace tarvo::loader
