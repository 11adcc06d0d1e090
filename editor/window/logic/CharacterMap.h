#pragma once

#include <optional>

namespace tarvo {

// The key number of the on-screen keyboard that types character `c` (0..127)
// on a US keyboard, shifted or not; '*' and '+' give the numeric pad's keys.
// 0 for characters no key types and for anything outside 0..127.
int KeyNumberOfCharacter(char32_t c);

// What typing `c` into the macro grid hands to AddData: the key number of a
// character below 128, the Windows-1252 byte of any other character. Nothing
// for characters without a key or without a byte.
std::optional<int> TypedCharacterValue(char32_t c);

} // namespace tarvo
