#pragma once

#include "editor/window/logic/KeyContents.h"

#include <QToolButton>

namespace tarvo::editor {

// A button of the keypad picture. Besides its key-type picture it marks what
// its key holds, in places the picture leaves free and without any text: a dot
// in the lower left corner for a macro on Level 1, one in the lower right
// corner for a macro on Level 2, a short bar at the bottom between them for a
// name, and a notch in the upper left corner for a Shift Level or Toggle Level
// key. While it has the keyboard focus a frame in the palette's highlight
// colour runs just inside its edge. The marks take their colours from the
// button's palette. What it marks
// can be read back through its properties.
class KeyButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(bool levelOneMacro READ levelOneMacro)
    Q_PROPERTY(bool levelTwoMacro READ levelTwoMacro)
    Q_PROPERTY(bool named READ named)
    Q_PROPERTY(bool levelKey READ levelKey)

  public:
    using QToolButton::QToolButton;

    // Marks `contents`; repaints only when the marks change.
    void setContents(const KeyContents& contents);
    const KeyContents& contents() const { return contents_; }

    bool levelOneMacro() const { return contents_.levelOneMacro; }
    bool levelTwoMacro() const { return contents_.levelTwoMacro; }
    bool named() const { return contents_.named; }
    bool levelKey() const { return contents_.levelKey != LevelKeyRole::None; }

    enum class Mark { LevelOneMacro, LevelTwoMacro, Name, LevelKey, Focus };
    // A pixel that `mark` covers whole, in the button's coordinates, for
    // whoever checks the drawing.
    static QPoint MarkPixel(Mark mark);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    KeyContents contents_;
};

} // namespace tarvo::editor
