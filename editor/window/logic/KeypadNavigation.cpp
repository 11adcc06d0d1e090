/*
 * Moves the focus by turning the button into its place among the shown buttons, stepping modulo
 * their number and turning it back.
 */
#include "editor/window/logic/KeypadNavigation.h"

#include "editor/window/logic/KeypadLayout.h"

namespace tarvo {

int NeighbourKeyButton(int layout, int button, KeyStep step) {
    const int row = button / kKeypadColumns;
    const int column = button % kKeypadColumns;
    if (button < 0 || button >= kKeyButtonCount || !KeyButtonVisible(layout, column))
        return button;
    const int columns = NormalizedLayout(layout) == 48 ? kKeypadColumns : kKeypadColumns / 2;
    // The shown buttons in reading order, and the step along it.
    int place = row * columns + column;
    switch (step) {
    case KeyStep::Left:
        // Adding the total before taking one away keeps the dividend from going negative at place
        // 0.
        place = (place + kKeypadRows * columns - 1) % (kKeypadRows * columns);
        break;
    case KeyStep::Right:
        place = (place + 1) % (kKeypadRows * columns);
        break;
    case KeyStep::Up:
        place = (place + (kKeypadRows - 1) * columns) % (kKeypadRows * columns);
        break;
    case KeyStep::Down:
        place = (place + columns) % (kKeypadRows * columns);
        break;
    }
    // With 24 keys, Right from button 11 goes from place 7 to 8, which is row 2, column 0: button
    // 16.
    return place / columns * kKeypadColumns + place % columns;
}

} // namespace tarvo
