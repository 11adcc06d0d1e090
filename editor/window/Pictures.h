#pragma once

#include <QColor>
#include <QIcon>

namespace tarvo::editor {

// The editor's pictures, drawn in code. Their outlines read on `face`, the
// colour they are shown on, light or dark.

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
QIcon ToolBarPicture(ToolPicture picture, const QColor& face);

// The key-type pictures of LevelImages: 1 Shift Level, 2 Toggle Level; any
// other number gives no picture.
QIcon LevelPicture(int number, const QColor& face);

// An LED of the keypad in its colour.
QIcon LedPicture(const QColor& colour);

// The delay button's clock.
QIcon DelayPicture(const QColor& face);

} // namespace tarvo::editor
