#pragma once

#include "editor/model/KeypadClass.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvo {

// What a change did to one level of a key, and no more: the stretch of codes
// it replaced (from `at`, the `removedCount` codes it took out and the codes
// it put in their place), the auto-repeat flag before and after, and the name
// before and after when the name changed.
//
// Codes are compared up to the last one that is not an end marker, so typing
// a code in the middle of a macro keeps only that code, not the codes it
// shifted along.
struct LevelDelta {
    std::uint8_t level = 0;
    bool autoRepeatBefore = false;
    bool autoRepeatAfter = false;
    std::uint16_t at = 0;
    std::uint16_t removedCount = 0;
    // The removed codes, then the inserted ones.
    std::vector<std::int32_t> codes;
    // Empty, or the name before and the name after.
    std::vector<std::string> names;
};

// What a change did to one key: its key type before and after and the levels
// it changed.
struct KeyDelta {
    std::uint8_t key = 0;
    TKeyType typeBefore = ktNormal;
    TKeyType typeAfter = ktNormal;
    std::vector<LevelDelta> levels;
};

// The difference between two states of key `key`; no levels when only the key
// type differs, or nothing at all.
KeyDelta DiffKey(std::uint8_t key, const TKeyDataRec& before, const TKeyDataRec& after);

// Turns the state after the change back into the state before it, and the
// other way round. Each expects the record the change left (or started from);
// on any other record the result is a record of the same form, never an
// access out of bounds.
void RevertKey(const KeyDelta& delta, TKeyDataRec& record);
void ReapplyKey(const KeyDelta& delta, TKeyDataRec& record);

// The bytes the delta takes: itself and what it holds on the heap.
std::size_t MemoryBytes(const KeyDelta& delta);
// The heap bytes a string holds beyond its own object (none for a short
// string kept inside it).
std::size_t HeapBytes(const std::string& text);

} // namespace tarvo
