/*
 * Checks that the difference between two states of a key can turn either state into the other
 * while storing little more than what changed. DiffKey builds the delta from both records,
 * RevertKey takes the newer record back and ReapplyKey brings it forward again. The helpers build
 * records from short code lists, and the remaining tests cover equal records, records the delta
 * was not made from, and memory use.
 */
#include "editor/model/KeyDelta.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace tarvo;

namespace {

// A key whose level 1 holds `codes`; codes past the macro's room are dropped.
TKeyDataRec KeyWith(const std::vector<std::int32_t>& codes) {
    TKeyDataRec record;
    for (std::size_t i = 0; i < codes.size() && i < record.Macro[0].Values.size(); ++i)
        record.Macro[0].Values[i] = codes[i];
    return record;
}

// Gives consecutive codes: Count(10, 3) is 10, 11, 12. As the codes all differ, a shifted or lost
// one shows up in a comparison.
std::vector<std::int32_t> Count(std::int32_t first, std::size_t count) {
    std::vector<std::int32_t> codes(count);
    for (std::size_t i = 0; i < count; ++i)
        codes[i] = first + static_cast<std::int32_t>(i);
    return codes;
}

struct DeltaCase {
    const char* name;
    TKeyDataRec before;
    std::function<void(TKeyDataRec&)> change;
    // The most codes the delta may keep, removed and inserted together.
    std::size_t keptCodes;
};

// A code put in front of 200 others moves them all, yet the delta may keep just that one, so
// comparing slot by slot would not do. A replaced code costs two, the old and the new. Swapping
// the levels costs four: two codes leave level 1 and the same two enter level 2. Codes behind a -1
// count as content and must come back as well.
TEST(KeyDeltaTest, KeepsOnlyTheChangedCodesAndTurnsEitherWay) {
    const DeltaCase cases[] = {
        {"a code typed at the end", KeyWith({1, 2, 3}),
         [](TKeyDataRec& k) { k.Macro[0].Values[3] = 4; }, 1},
        {"a code typed before a long macro", KeyWith(Count(10, 200)),
         [](TKeyDataRec& k) {
             std::vector<std::int32_t> codes = Count(10, 200);
             codes.insert(codes.begin(), 7);
             k = KeyWith(codes);
         },
         1},
        {"a code deleted in the middle", KeyWith({1, 2, 3, 4, 5}),
         [](TKeyDataRec& k) {
             k = KeyWith({1, 2, 4, 5});
         },
         1},
        {"a code replaced", KeyWith({1, 2, 3}), [](TKeyDataRec& k) { k.Macro[0].Values[1] = 9; },
         2},
        {"a full macro erased", KeyWith(Count(1, kMacroValueCount)),
         [](TKeyDataRec& k) { k = TKeyDataRec(); }, kMacroValueCount},
        {"an empty macro filled", TKeyDataRec(),
         [](TKeyDataRec& k) { k = KeyWith(Count(1, kMacroValueCount)); }, kMacroValueCount},
        {"codes kept behind an end marker", KeyWith({1, -1, 3}),
         [](TKeyDataRec& k) { k.Macro[0].Values[3] = 4; }, 1},
        {"the end marker in the middle taken out", KeyWith({1, -1, 3}),
         [](TKeyDataRec& k) {
             k = KeyWith({1, 3});
         },
         1},
        {"level 2 and its name", KeyWith({1}),
         [](TKeyDataRec& k) {
             k.Macro[1].Values[0] = 5;
             k.Macro[1].Name = "a name longer than a short string holds";
         },
         1},
        {"the auto-repeat flag", KeyWith({1}), [](TKeyDataRec& k) { k.Macro[0].AutoRepeat = true; },
         0},
        {"the key type", KeyWith({1}), [](TKeyDataRec& k) { k.KeyType = ktToggle; }, 0},
        {"both levels swapped", KeyWith({1, 2}),
         [](TKeyDataRec& k) { std::swap(k.Macro[0], k.Macro[1]); }, 4},
    };
    for (const DeltaCase& c : cases) {
        SCOPED_TRACE(c.name);
        TKeyDataRec after = c.before;
        c.change(after);
        const KeyDelta delta = DiffKey(7, c.before, after);
        EXPECT_EQ(delta.key, 7);
        // Codes are summed over both levels, since one change can touch both.
        std::size_t kept = 0;
        for (const LevelDelta& level : delta.levels)
            kept += level.codes.size();
        EXPECT_LE(kept, c.keptCodes);

        // One record makes the whole round trip, so ReapplyKey works on what RevertKey produced.
        // The comparison covers the full record, including names, key type and auto-repeat.
        TKeyDataRec record = after;
        RevertKey(delta, record);
        EXPECT_EQ(record, c.before);
        ReapplyKey(delta, record);
        EXPECT_EQ(record, after);
    }
}

TEST(KeyDeltaTest, NoChangeGivesNoLevels) {
    const TKeyDataRec key = KeyWith({1, 2});
    EXPECT_TRUE(DiffKey(0, key, key).levels.empty());
}

TEST(KeyDeltaTest, AppliedToAnotherRecordStaysInsideTheMacro) {
    // An insertion replayed on a macro that is already full loses its last
    // code rather than writing past the end.
    const KeyDelta insert = DiffKey(0, KeyWith({1}), KeyWith({9, 1}));
    // Slot i holds 100 + i. After 9 goes in front, the last slot holds what was one before the
    // end, 100 + kMacroValueCount - 2.
    TKeyDataRec full = KeyWith(Count(100, kMacroValueCount));
    ReapplyKey(insert, full);
    EXPECT_EQ(full.Macro[0].Values[0], 9);
    EXPECT_EQ(full.Macro[0].Values[kMacroValueCount - 1], 100 + kMacroValueCount - 2);

    // A deletion far past what the record holds takes nothing.
    const KeyDelta erase = DiffKey(0, KeyWith(Count(1, 200)), KeyWith(Count(1, 150)));
    TKeyDataRec shortKey = KeyWith({5});
    ReapplyKey(erase, shortKey);
    EXPECT_EQ(shortKey, KeyWith({5}));
}

// One code added to 100 must stay under 128 bytes, while the 100 codes alone would take 400. A
// filled macro can't cost less than its codes.
TEST(KeyDeltaTest, MemoryFollowsWhatChanged) {
    const KeyDelta typed = DiffKey(0, KeyWith(Count(1, 100)), KeyWith(Count(1, 101)));
    EXPECT_LT(MemoryBytes(typed), 128u);
    const KeyDelta filled = DiffKey(0, TKeyDataRec(), KeyWith(Count(1, kMacroValueCount)));
    EXPECT_GE(MemoryBytes(filled), kMacroValueCount * sizeof(std::int32_t));

    // A short string is stored inside the string object and owns no heap memory; a long one also
    // needs room for its terminator, hence more than its length.
    EXPECT_EQ(HeapBytes(std::string("short")), 0u);
    const std::string longText(100, 'x');
    EXPECT_GT(HeapBytes(longText), longText.size());
}

} // namespace
