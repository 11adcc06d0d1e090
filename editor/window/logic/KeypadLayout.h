#pragma once

#include <string>

namespace tarvo {

// The keypad picture: 48 square buttons in 6 rows of 8, named Key001..Key048
// row by row. The 24-key layout shows the left 4 columns only.
inline constexpr int kKeypadRows = 6;
inline constexpr int kKeypadColumns = 8;
inline constexpr int kKeyButtonCount = kKeypadRows * kKeypadColumns;
inline constexpr int kKeyButtonSize = 28;
inline constexpr int kKeyButtonPitch = 30;
// Distance of the first row and column from the panel's top and left edges.
inline constexpr int kKeyButtonMargin = 4;

// 48 for 48, 24 for any other value.
int NormalizedLayout(int layout);

// True when the button in `column` shows in `layout`.
bool KeyButtonVisible(int layout, int column);

// The key index (0..47) the button in `row`, `column` stands for: 8r + c in the
// 48-key layout, 4r + c for the visible buttons of the 24-key layout. Hidden
// buttons keep their 48-key index.
int KeyIndexOfButton(int layout, int row, int column);

// Left edge and width of the keypad panel, in window coordinates.
struct KeyPanelPlacement {
    int left;
    int width;
};
KeyPanelPlacement KeyPanelPlacementFor(int layout);

// Object name of the button in `row`, `column`: "Key001" .. "Key048".
std::string KeyButtonName(int row, int column);

// The LED2 and LED3 buttons are usable in the 48-key layout only.
bool UpperLedsEnabled(int layout);

// "Macro for Key <key + 1>, Level <level + 1>".
std::string MacroHeaderText(int key, int level);

} // namespace tarvo
