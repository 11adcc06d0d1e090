/*
 * Turns delay track bar positions and LED menu choices into command values and their texts.
 * DelayCommand carries the position in steps, while both delay texts multiply it by 4.
 */
#include "editor/window/logic/EntryCommands.h"

#include <array>

namespace tarvo {

namespace {

constexpr std::array<LedMenuItem, 9> kLedItems = {{
    {1, "Insert LED1 OFF Code", 8},
    {1, "Insert LED1 ON Code", 9},
    {1, "Insert LED1 Flash Code", 10},
    {2, "Insert LED2 Off Code", 11},
    {2, "Insert LED2 On Code", 12},
    {2, "Insert LED2 Flash Code", 13},
    // LED3's command numbers lie below LED1's.
    {3, "Insert LED3 Off Code", 5},
    {3, "Insert LED3 On Code", 6},
    {3, "Insert LED3 Flash Code", 7},
}};

} // namespace

int DelayCommand(int position) {
    // Position 50 gives 0x1032, which DelayHint shows as "200ms".
    return kDelayCommandBase + position;
}

std::string DelayHint(int position) {
    return std::to_string(position * 4) + "ms";
}

std::string SpokenDelay(int position) {
    return std::to_string(position * 4) + " milliseconds";
}

std::span<const LedMenuItem> LedMenuItems() {
    // The span points into a constant with static lifetime, so callers may keep it.
    return kLedItems;
}

} // namespace tarvo
