#pragma once

namespace tarvo {

class TKeypadClass;

// The macro grid: 7 columns by 16 rows, one code per cell, row by row. Cells 0
// to 99 hold the macro's 100 possible codes; the rest stay empty.
inline constexpr int kGridColumns = 7;
inline constexpr int kGridRows = 16;
inline constexpr int kGridCodeCells = 100;
inline constexpr int kGridColumnWidth = 62;
inline constexpr int kGridRowHeight = 20;

struct GridCell {
    int row;
    int column;
    friend bool operator==(GridCell, GridCell) = default;
};

// The cell that shows code `index`.
GridCell CellOfIndex(int index);
// The code index a cell stands for.
int IndexOfCell(GridCell cell);

// Every cell but the last one (column 7, row 16) may hold the cursor.
bool IsSelectableCell(GridCell cell);

// A rectangular selection, both corners included.
struct GridRect {
    int left;
    int top;
    int right;
    int bottom;
};

// Removes the codes under `selection` from the current macro, starting at code
// `index` (the selection's top-left cell): in each row the selected cells'
// codes, each removal closing the gap. Positions past the end remove nothing.
void RemoveBlock(TKeypadClass& keypad, int index, GridRect selection);

} // namespace tarvo
