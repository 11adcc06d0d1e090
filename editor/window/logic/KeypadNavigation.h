#pragma once

namespace tarvo {

// The arrow keys over the keypad picture.
enum class KeyStep { Left, Right, Up, Down };

// The button an arrow key moves the keyboard focus to from `button` (its
// place in the picture, 8 × row + column) in `layout`, over the buttons the
// layout shows: Left and Right go to the neighbour in the row, on from the
// end of a row to the other end of the row before or after it and from the
// last button round to the first; Up and Down go to the neighbour in the
// column, round from the bottom row to the top one. A button the layout hides
// gives itself back.
int NeighbourKeyButton(int layout, int button, KeyStep step);

} // namespace tarvo
