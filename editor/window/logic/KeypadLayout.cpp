/*
 * Translates between the fixed 48-button picture and the layout in use. The layout-dependent
 * functions compare the result of NormalizedLayout, not the raw value, so they agree on which
 * layout applies.
 */
#include "editor/window/logic/KeypadLayout.h"

#include "editor/model/KeypadClass.h"

#include <cstdio>

namespace tarvo {

namespace {

constexpr int kNarrowColumns = 4;

} // namespace

int NormalizedLayout(int layout) {
    return KeyCountOf(layout);
}

bool KeyButtonVisible(int layout, int column) {
    return NormalizedLayout(layout) == 48 || column < kNarrowColumns;
}

int KeyIndexOfButton(int layout, int row, int column) {
    // Row 1, column 2 is key 6 with 24 keys and key 10 with 48. A hidden button's index can equal
    // a visible one's: 13 belongs to row 1, column 5 and to row 3, column 1.
    if (NormalizedLayout(layout) == 24 && column < kNarrowColumns)
        return kNarrowColumns * row + column;
    return kKeypadColumns * row + column;
}

KeyPanelPlacement KeyPanelPlacementFor(int layout) {
    if (NormalizedLayout(layout) == 48)
        return {9, 246};
    return {69, 124};
}

std::string KeyButtonName(int row, int column) {
    char name[16];
    std::snprintf(name, sizeof name, "Key%03d", kKeypadColumns * row + column + 1);
    return name;
}

bool UpperLedsEnabled(int layout) {
    return NormalizedLayout(layout) == 48;
}

std::string MacroHeaderText(int key, int level) {
    return "Macro for Key " + std::to_string(key + 1) + ", Level " + std::to_string(level + 1);
}

} // namespace tarvo
