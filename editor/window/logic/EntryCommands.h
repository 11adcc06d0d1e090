#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tarvo {

// Values AddData takes besides key numbers and characters.
inline constexpr int kDelayButtonTag = 111;
inline constexpr int kDelayCommandBase = 0x1000;
inline constexpr int kLedCommandBase = 0x4000;

// The delay track bar: 1..125 steps of 4 ms.
inline constexpr int kDelayMinimum = 1;
inline constexpr int kDelayMaximum = 125;
inline constexpr int kDelayStart = 50;
inline constexpr int kDelayTickInterval = 16;

// The delay command for a track bar position.
int DelayCommand(int position);
// The track bar's hint: the delay in milliseconds followed by "ms".
std::string DelayHint(int position);
// The same delay in words, as a screen reader tells it: "200 milliseconds".
std::string SpokenDelay(int position);

// One item of an LED button's menu; it inserts kLedCommandBase + tag.
struct LedMenuItem {
    int led; // 1..3
    std::string_view caption;
    int tag;
};

// The nine items, three per LED, in menu order.
std::span<const LedMenuItem> LedMenuItems();

} // namespace tarvo
