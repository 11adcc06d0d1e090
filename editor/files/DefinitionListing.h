#pragma once

#include "editor/model/KeypadClass.h"

#include <cstdint>
#include <string>

namespace tarvo {

// The readable listing of a definition: one line per keypad-wide value
// ("Key rollover: 2"), then one line per key and level that holds anything
// (codes, a name, auto-repeat) or whose key is a level key, in key order:
//
//   Key 5, level 1: type Shift Level, auto-repeat off, 4 of 100 bytes, name "Hi", macro "A" "Dly
//   200"
//
// Codes appear in the text view of the macro grid, each in double quotes;
// names and codes escape '"', '\' and control characters C-style, so a line
// never holds a tab, a line break or a terminal control. The format and the
// order never depend on anything but the definition, so two listings compare
// well line by line.
std::string DefinitionListing(const TKeypadClass& keypad, int layout);

// The line of one key and level, as the listing writes it (no line end).
std::string KeyLevelListingLine(const TKeypadClass& keypad, std::uint8_t key, std::uint8_t level);

// Both levels of one key, one line each with its line end: the listing's
// lines for the key whether or not they hold anything.
std::string KeyListing(const TKeypadClass& keypad, std::uint8_t key);

// True when the listing shows a line for this key and level.
bool KeyLevelIsListed(const TKeypadClass& keypad, std::uint8_t key, std::uint8_t level);

// The name of a key type in the listing: "Normal", "Shift Level", "Toggle
// Level", or "Type <n>" for a value no key type has.
std::string KeyTypeName(TKeyType type);

} // namespace tarvo
