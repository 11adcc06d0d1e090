#include "editor/window/logic/GridCells.h"

#include "editor/model/KeypadClass.h"

namespace tarvo {

GridCell CellOfIndex(int index) {
    return {index / kGridColumns, index % kGridColumns};
}

int IndexOfCell(GridCell cell) {
    return cell.row * kGridColumns + cell.column;
}

bool IsSelectableCell(GridCell cell) {
    return !(cell.row == kGridRows - 1 && cell.column == kGridColumns - 1);
}

void RemoveBlock(TKeypadClass& keypad, int index, GridRect selection) {
    const int width = selection.right - selection.left + 1;
    int position = index;
    for (int row = selection.top; row <= selection.bottom; ++row) {
        // Every removal closes the gap, so the position stays where it is.
        for (int n = 0; n < width; ++n) {
            if (position >= 0 && position < 256)
                keypad.RemoveKey(static_cast<std::uint8_t>(position));
        }
        // The first selected cell of the next row, after this row's removals.
        position += kGridColumns - width;
    }
}

} // namespace tarvo
