/*
 * Works out what changed between two states of a key and applies that difference in either
 * direction. DiffLevel cuts off the codes both states share at the front and the back and stores
 * the middle, removed codes first, then inserted ones. RevertKey and ReapplyKey lead through Apply
 * and ApplyLevel to Splice, which swaps one part for the other at the stored place. Macros are
 * fixed arrays with an unused tail of -1, so their lengths are found by scanning.
 */
#include "editor/model/KeyDelta.h"

#include <algorithm>

namespace tarvo {

namespace {

using Codes = std::array<std::int32_t, kMacroValueCount>;

// The number of codes up to and including the last one that is not an end
// marker; everything behind it is an end marker.
std::size_t UsedLength(const Codes& codes) {
    // An end marker between codes counts as used: 65, -1, 66, -1 has length 3.
    std::size_t length = codes.size();
    while (length > 0 && codes[length - 1] == -1)
        --length;
    return length;
}

// Replaces `dropCount` codes from `at` with `put`, moving the codes behind
// them along and filling the end with end markers. Codes pushed past the end
// of the macro are lost, so the record keeps its form whatever it held.
void Splice(Codes& codes, std::size_t at, std::size_t dropCount, const std::int32_t* put,
            std::size_t putCount) {
    // An `at` behind the last used code keeps the end markers before it: with two codes used and
    // `at` 4, two markers stay ahead of the new codes.
    const std::size_t length = std::max(UsedLength(codes), std::min(at, codes.size()));
    at = std::min(at, length);
    dropCount = std::min(dropCount, length - at);
    // Built apart from `codes`, whose tail is still to be read after the new codes are written.
    Codes result;
    result.fill(-1);
    std::size_t out = 0;
    const auto append = [&](const std::int32_t* from, std::size_t count) {
        count = std::min(count, result.size() - out);
        std::copy_n(from, count, result.begin() + static_cast<std::ptrdiff_t>(out));
        out += count;
    };
    append(codes.data(), at);
    append(put, putCount);
    append(codes.data() + at + dropCount, length - at - dropCount);
    codes = result;
}

LevelDelta DiffLevel(std::uint8_t level, const TMacroData& before, const TMacroData& after) {
    LevelDelta delta;
    delta.level = level;
    delta.autoRepeatBefore = before.AutoRepeat;
    delta.autoRepeatAfter = after.AutoRepeat;
    if (before.Name != after.Name)
        delta.names = {before.Name, after.Name};

    const std::size_t lengthBefore = UsedLength(before.Values);
    const std::size_t lengthAfter = UsedLength(after.Values);
    const std::size_t shorter = std::min(lengthBefore, lengthAfter);
    std::size_t prefix = 0;
    while (prefix < shorter && before.Values[prefix] == after.Values[prefix])
        ++prefix;
    // Stops where the prefix ends, so no code is counted twice: "AA" to "AAA" gives prefix 2,
    // suffix 0 and one A inserted at 2. A suffix of 2 would make the removed stretch end before it
    // began.
    std::size_t suffix = 0;
    while (suffix < shorter - prefix &&
           before.Values[lengthBefore - 1 - suffix] == after.Values[lengthAfter - 1 - suffix])
        ++suffix;
    // "ABCD" to "ABXCD" has prefix 2 and suffix 2: nothing is removed and X is inserted at 2. When
    // an insertion pushes a code out of a full macro, the stretch grows to cover the loss, so
    // reverting restores it.
    const auto removedFrom = before.Values.begin() + static_cast<std::ptrdiff_t>(prefix);
    const auto removedTo =
        before.Values.begin() + static_cast<std::ptrdiff_t>(lengthBefore - suffix);
    const auto insertedFrom = after.Values.begin() + static_cast<std::ptrdiff_t>(prefix);
    const auto insertedTo =
        after.Values.begin() + static_cast<std::ptrdiff_t>(lengthAfter - suffix);
    // Sixteen bits are enough only while kMacroValueCount is at most 65535.
    delta.at = static_cast<std::uint16_t>(prefix);
    delta.removedCount = static_cast<std::uint16_t>(removedTo - removedFrom);
    delta.codes.reserve(
        static_cast<std::size_t>((removedTo - removedFrom) + (insertedTo - insertedFrom)));
    delta.codes.insert(delta.codes.end(), removedFrom, removedTo);
    delta.codes.insert(delta.codes.end(), insertedFrom, insertedTo);
    return delta;
}

// Sets one level to the side of the delta given by `toBefore`.
void ApplyLevel(const LevelDelta& delta, TMacroData& macro, bool toBefore) {
    // The limit keeps both pointers within `codes` whatever removedCount says. Going back, the
    // inserted codes are dropped and the removed ones put in: "ABXCD" loses one code at 2 and is
    // "ABCD" again.
    const std::size_t removed = std::min<std::size_t>(delta.removedCount, delta.codes.size());
    const std::size_t inserted = delta.codes.size() - removed;
    const std::int32_t* removedCodes = delta.codes.data();
    const std::int32_t* insertedCodes = delta.codes.data() + removed;
    if (toBefore)
        Splice(macro.Values, delta.at, inserted, removedCodes, removed);
    else
        Splice(macro.Values, delta.at, removed, insertedCodes, inserted);
    macro.AutoRepeat = toBefore ? delta.autoRepeatBefore : delta.autoRepeatAfter;
    if (delta.names.size() == 2)
        macro.Name = delta.names[toBefore ? 0 : 1];
}

// Sets the key type even when no level changed; levels the delta does not list keep what the
// record holds.
void Apply(const KeyDelta& delta, TKeyDataRec& record, bool toBefore) {
    record.KeyType = toBefore ? delta.typeBefore : delta.typeAfter;
    for (const LevelDelta& level : delta.levels)
        if (level.level < record.Macro.size())
            ApplyLevel(level, record.Macro[level.level], toBefore);
}

} // namespace

KeyDelta DiffKey(std::uint8_t key, const TKeyDataRec& before, const TKeyDataRec& after) {
    KeyDelta delta;
    delta.key = key;
    delta.typeBefore = before.KeyType;
    delta.typeAfter = after.KeyType;
    for (std::size_t level = 0; level < before.Macro.size(); ++level)
        if (!(before.Macro[level] == after.Macro[level]))
            delta.levels.push_back(DiffLevel(static_cast<std::uint8_t>(level), before.Macro[level],
                                             after.Macro[level]));
    return delta;
}

void RevertKey(const KeyDelta& delta, TKeyDataRec& record) {
    Apply(delta, record, true);
}

void ReapplyKey(const KeyDelta& delta, TKeyDataRec& record) {
    Apply(delta, record, false);
}

std::size_t HeapBytes(const std::string& text) {
    // A string's own capacity is what it holds inside itself without the heap.
    static const std::size_t inside = std::string().capacity();
    // The extra byte is the terminator, which capacity() does not count.
    return text.capacity() > inside ? text.capacity() + 1 : 0;
}

std::size_t MemoryBytes(const KeyDelta& delta) {
    // Counts capacities, not sizes, since spare room takes memory too. The string objects lie in
    // the heap block of `names`, so they are added apart from their text.
    std::size_t bytes = sizeof(KeyDelta) + delta.levels.capacity() * sizeof(LevelDelta);
    for (const LevelDelta& level : delta.levels) {
        bytes += level.codes.capacity() * sizeof(std::int32_t);
        bytes += level.names.capacity() * sizeof(std::string);
        for (const std::string& name : level.names)
            bytes += HeapBytes(name);
    }
    return bytes;
}

} // namespace tarvo
