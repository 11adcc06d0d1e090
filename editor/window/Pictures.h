#pragma once

#include <QIcon>

namespace tarvo::editor {

// The editor's pictures, drawn in code.

enum class ToolPicture {
    New,
    Open,
    Save,
    SaveAs,
    Properties,
    SetPort,
    Download,
    Test,
    Help,
    KeyLabels,
};

// A tool bar picture, 24 by 24 pixels.
QIcon ToolBarPicture(ToolPicture picture);

// The key-type pictures of LevelImages: 1 Shift Level, 2 Toggle Level; any
// other number gives no picture.
QIcon LevelPicture(int number);

// An LED of the keypad in its colour.
QIcon LedPicture(const QColor& colour);

// The delay button's clock.
QIcon DelayPicture();

} // namespace tarvo::editor
