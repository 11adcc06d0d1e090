#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tarvo {

// One key of the editor's on-screen PC keyboard. Key numbers are the PC/XT
// scan codes of the keys (with a few extras for the numeric pad). Code and
// ShiftCode are the codes the key enters without and with shift; -1 means the
// key enters nothing. The names only identify the key.
struct TKeyCodeRow {
    std::string_view Name;
    std::string_view ShiftName;
    std::int32_t Code;
    std::int32_t ShiftCode;
};

inline constexpr std::int32_t kKeyCodeCount = 111;

// All rows, indexed by key number 0..110.
std::span<const TKeyCodeRow> KeyCodeTable();

// The row of a key number, or nullptr outside 0..110.
const TKeyCodeRow* FindKeyCodeRow(std::int32_t keyNumber);

} // namespace tarvo
