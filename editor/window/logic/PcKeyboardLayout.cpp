/*
 * Holds the on-screen PC keyboard as one constant table and gives out views of it.
 * OnScreenKeyboard returns the whole table, FindOnScreenKey looks up one entry by number, and
 * SpokenKeyName turns an entry into words, trying a table of fixed names before it falls back on
 * the caption and position.
 */
#include "editor/window/logic/PcKeyboardLayout.h"

#include "editor/model/KeyboardStateSource.h"

#include <array>

namespace tarvo {

namespace {

constexpr std::string_view kBackspaceHint = "Click to add BS character, use keyboard to erase";
constexpr std::string_view kDelHint = "Click to add DEL character, use keyboard to erase";
constexpr std::string_view kCtrlHint = "Use Ctrl+Key to enter ASCII control codes";

// A green character key one key wide.
constexpr OnScreenKey Char(int key, std::string_view label, int row, int x4) {
    // Four quarter widths make one key; the 0 means no latch flag.
    return {key, label, row, x4, 4, 1, 0, true, {}};
}
// A green character key of another size.
constexpr OnScreenKey Wide(int key, std::string_view label, int row, int x4, int width4,
                           int height = 1) {
    return {key, label, row, x4, width4, height, 0, true, {}};
}
// A button that latches `flag`. It is not green, and it may carry a hint, which Char and Wide
// leave empty; Bksp and Del need a hint but no flag, so they are written out in full.
constexpr OnScreenKey Modifier(int key, std::string_view label, int row, int x4, int width4,
                               std::uint8_t flag, std::string_view hint = {}) {
    return {key, label, row, x4, width4, 1, flag, false, hint};
}

// Numeric pad columns.
constexpr int kPad = 62;

// Each key starts where the one before it ends: Tab takes 0 to 6, so Q starts at 6. The main block
// ends at 60 in rows 2 to 6, which leaves a gap of two quarters before the pad at 62. The pad's
// "+" and "Ent" are two rows high, so the row below each has no key in that column. Keep the array
// size in step with the entries: too few would leave zeroed keys at the end, too many do not
// compile.
constexpr std::array<OnScreenKey, 74> kKeys = {{
    // Row 1
    Char(1, "Esc", 0, 0),
    // Row 2
    Char(41, "~\n`", 1, 0),
    Char(2, "!\n1", 1, 4),
    Char(3, "@\n2", 1, 8),
    Char(4, "#\n3", 1, 12),
    Char(5, "$\n4", 1, 16),
    Char(6, "%\n5", 1, 20),
    Char(7, "^\n6", 1, 24),
    Char(8, "&\n7", 1, 28),
    Char(9, "*\n8", 1, 32),
    Char(10, "(\n9", 1, 36),
    Char(11, ")\n0", 1, 40),
    Char(12, "_\n-", 1, 44),
    Char(13, "+\n=", 1, 48),
    {14, "Bksp", 1, 52, 8, 1, 0, false, kBackspaceHint},
    {100, "Del", 1, kPad, 4, 1, 0, false, kDelHint},
    Char(88, "/", 1, kPad + 4),
    Char(55, "*", 1, kPad + 8),
    Char(74, "-", 1, kPad + 12),
    // Row 3
    Wide(15, "Tab", 2, 0, 6),
    Char(16, "Q", 2, 6),
    Char(17, "W", 2, 10),
    Char(18, "E", 2, 14),
    Char(19, "R", 2, 18),
    Char(20, "T", 2, 22),
    Char(21, "Y", 2, 26),
    Char(22, "U", 2, 30),
    Char(23, "I", 2, 34),
    Char(24, "O", 2, 38),
    Char(25, "P", 2, 42),
    Char(26, "{\n[", 2, 46),
    Char(27, "}\n]", 2, 50),
    Wide(43, "|\n\\", 2, 54, 6),
    Char(71, "7", 2, kPad),
    Char(72, "8", 2, kPad + 4),
    Char(73, "9", 2, kPad + 8),
    Wide(78, "+", 2, kPad + 12, 4, 2),
    // Row 4
    Modifier(58, "Caps\nLock", 3, 0, 7, kLatchCapsLock),
    Char(30, "A", 3, 7),
    Char(31, "S", 3, 11),
    Char(32, "D", 3, 15),
    Char(33, "F", 3, 19),
    Char(34, "G", 3, 23),
    Char(35, "H", 3, 27),
    Char(36, "J", 3, 31),
    Char(37, "K", 3, 35),
    Char(38, "L", 3, 39),
    Char(39, ":\n;", 3, 43),
    Char(40, "\"\n'", 3, 47),
    Wide(28, "Enter", 3, 51, 9),
    Char(75, "4", 3, kPad),
    Char(76, "5", 3, kPad + 4),
    Char(77, "6", 3, kPad + 8),
    // Row 5
    Modifier(42, "Shift", 4, 0, 9, kLatchLShift),
    Char(44, "Z", 4, 9),
    Char(45, "X", 4, 13),
    Char(46, "C", 4, 17),
    Char(47, "V", 4, 21),
    Char(48, "B", 4, 25),
    Char(49, "N", 4, 29),
    Char(50, "M", 4, 33),
    Char(51, "<\n,", 4, 37),
    Char(52, ">\n.", 4, 41),
    Char(53, "?\n/", 4, 45),
    Modifier(54, "Shift", 4, 49, 11, kLatchRShift),
    Char(79, "1", 4, kPad),
    Char(80, "2", 4, kPad + 4),
    Char(81, "3", 4, kPad + 8),
    Wide(86, "Ent", 4, kPad + 12, 4, 2),
    // Row 6
    Modifier(29, "Ctrl", 5, 0, 6, kLatchLCtrl, kCtrlHint),
    Wide(57, "", 5, 6, 48),
    Modifier(87, "Ctrl", 5, 54, 6, kLatchRCtrl, kCtrlHint),
    Wide(82, "0", 5, kPad, 8),
    Char(83, ".", 5, kPad + 8),
}};

// Keys whose caption is an abbreviation or empty, by key number.
struct SpokenFunction {
    int keyNumber;
    std::string_view name;
};
// These names are returned as they stand, without the "Keypad" prefix, so key 86 spells it out and
// Delete, which lies in the pad's columns, goes without it. The table also tells apart the two
// Shift and the two Ctrl buttons, whose captions are the same.
constexpr std::array<SpokenFunction, 11> kSpokenFunctions = {{
    {1, "Escape"},
    {14, "Backspace"},
    {100, "Delete"},
    {58, "Caps Lock"},
    {42, "Left Shift"},
    {54, "Right Shift"},
    {29, "Left Ctrl"},
    {87, "Right Ctrl"},
    {57, "Space"},
    {86, "Keypad Enter"},
    {28, "Enter"},
}};

} // namespace

std::string SpokenKeyName(const OnScreenKey& key) {
    for (const SpokenFunction& function : kSpokenFunctions) {
        if (function.keyNumber == key.keyNumber)
            return std::string(function.name);
    }
    std::string name;
    // The upper caption line is the second character: "!\n1" becomes "1 (!)". "Caps\nLock" has a
    // line break too and would come out as "Lock (Caps)" if it were not in the table above.
    const std::size_t lineBreak = key.label.find('\n');
    if (lineBreak == std::string_view::npos)
        name = std::string(key.label);
    else
        name = std::string(key.label.substr(lineBreak + 1)) + " (" +
               std::string(key.label.substr(0, lineBreak)) + ")";
    // The position alone marks a pad key, so "/" at 66 is told apart from the main block's "?\n/"
    // at 45.
    if (key.x4 >= kPad)
        return "Keypad " + name;
    return name;
}

std::span<const OnScreenKey> OnScreenKeyboard() {
    return kKeys;
}

// The pointer leads into the constant table, so it stays valid for the whole run and is not the
// caller's to free.
const OnScreenKey* FindOnScreenKey(int keyNumber) {
    for (const OnScreenKey& key : kKeys) {
        if (key.keyNumber == keyNumber)
            return &key;
    }
    return nullptr;
}

} // namespace tarvo
