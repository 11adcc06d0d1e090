// Code entry through the session: typed characters, bytes, the manual value,
// removal, and what the view and the history are told.
#include "editor/model/KeyboardStateSource.h"
#include "editor/model/MacroCodes.h"
#include "editor/window/logic/EntryCommands.h"
#include "tests/editor/session/SessionFixture.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using editor::ManualInsert;

// Typed text reaches the macro as Windows-1252 bytes, after the on-screen latches have been
// applied. The euro sign enters 0x80, and a latched Ctrl turns "c" into control code 3. U+4040
// enters nothing, although its number equals the code that the on-screen 2 key gives when shifted.
TEST(EditorSessionEntry, TypedCharactersEnterWhatTheLayoutTyped) {
    struct Case {
        const char* what;
        std::u32string typed;
        std::uint8_t latch;
        // The physical Shift key, apart from the on-screen latch. With Caps Lock unknown it
        // decides how a capital is read: "C" under latched Ctrl gives 3 with Shift held and 'C'
        // without it.
        bool shiftHeld;
        std::optional<bool> capsLock; // nothing: the platform cannot tell
        std::vector<int> codes;
    } cases[] = {
        {"plain text", U"ab1", 0, false, false, {'a', 'b', '1'}},
        {"@ is the literal prefix", U"@", 0, false, false, {kLiteralPrefix}},
        // With on-screen Ctrl the key that types "@" goes to the control rules.
        {"@ with on-screen Ctrl", U"@", kLatchLCtrl, false, false, {0}},
        {"Windows-1252 bytes", U"\u00e9\u20ac", 0, false, false, {0xE9, 0x80}},
        {"no byte, no code", U"\u0101\u4040", 0, false, false, {}},
        {"control characters enter nothing", U"\x01\x7f", 0, false, false, {}},
        {"on-screen Shift with a letter", U"a", kLatchLShift, false, false, {'A'}},
        {"on-screen Ctrl with a letter", U"c", kLatchRCtrl, false, false, {3}},
        {"on-screen Caps Lock with a digit", U"5", kLatchCapsLock, false, false, {'5'}},
        // Where the platform cannot tell, a capital typed without Shift shows
        // Caps Lock on, and the model's shift rule takes it.
        {"capital without Shift, Caps Lock unknown", U"C", kLatchRCtrl, false, std::nullopt, {'C'}},
        {"capital with Shift, Caps Lock unknown", U"C", kLatchRCtrl, true, std::nullopt, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionFixture f;
        f.view.capsLock = c.capsLock;
        // Sets the latches one flag at a time, as separate presses of the on-screen keys would.
        for (std::uint8_t flag :
             {kLatchLShift, kLatchRShift, kLatchLCtrl, kLatchRCtrl, kLatchCapsLock}) {
            if ((c.latch & flag) != 0)
                f.session->SetModifierFlag(flag, true);
        }
        f.session->TypeCharacters(c.typed, c.shiftHeld);
        EXPECT_EQ(f.codes(), c.codes);
        // Input that enters no code must not mark the definition as changed.
        EXPECT_EQ(f.session->PendingChanges(), !c.codes.empty());
    }
}

// On-screen keys come in as key numbers, so the session has to work out the character itself. Caps
// Lock acts like Shift here even on digits: key 2 gives '!' instead of '1'. A typed digit is left
// as it is.
TEST(EditorSessionEntry, TheOnScreenKeysFollowThePlatformsCapsLock) {
    struct Case {
        const char* what;
        std::optional<bool> caps;
        int keyNumber;
        int code;
    } cases[] = {
        {"Caps Lock on, A", true, 30, 'A'},   {"Caps Lock on, 1", true, 2, '!'},
        {"Caps Lock on, 2", true, 3, 0x4040}, {"Caps Lock off, A", false, 30, 'a'},
        {"Caps Lock off, 1", false, 2, '1'},  {"platform cannot tell, A", std::nullopt, 30, 'a'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionFixture f;
        f.view.capsLock = c.caps;
        f.session->AddData(c.keyNumber);
        EXPECT_EQ(f.codes(), std::vector<int>{c.code});
        // An unknown state counts as off.
        EXPECT_EQ(f.session->SystemCapsLockOn(), c.caps.value_or(false));
    }
}

TEST(EditorSessionEntry, AnInsertionMovesTheCursorAndClearsTheLatch) {
    SessionFixture f;
    f.session->SetModifierFlag(kLatchLShift, true);
    // The byte goes in as given: the latched Shift doesn't make it 'X', but the insertion still
    // uses the latch up.
    f.session->AddByte('x');
    f.session->AddByte('y');
    EXPECT_EQ(f.codes(), (std::vector<int>{'x', 'y'}));
    EXPECT_EQ(f.view.cursor, 2);
    EXPECT_EQ(f.session->GetModifiers(), 0);
    // Caps Lock stays latched.
    f.session->SetModifierFlag(kLatchCapsLock, true);
    f.session->AddByte('z');
    EXPECT_EQ(f.session->GetModifiers(), kLatchCapsLock);
    // At the cursor, not at the end.
    f.view.cursor = 0;
    f.session->AddByte('w');
    EXPECT_EQ(f.codes(), (std::vector<int>{'w', 'x', 'y', 'z'}));
    EXPECT_EQ(f.view.undoText, "Undo Insert 'w'");
    EXPECT_EQ(f.view.caption, "KeywrightTarvo - untitled.ckd*");
    EXPECT_TRUE(f.view.saveEnabled);
}

// The limit is 100 bytes, not 100 codes. On top of 98 bytes a delay would make 101 and is refused,
// while an LED command makes exactly 100 and fits. After 99 bytes the LED command is refused too.
TEST(EditorSessionEntry, WhatAlmostFullMacrosStillTake) {
    // Each code takes its bytes: a delay three, an LED command two, the rest one.
    struct Case {
        const char* what;
        int used;
        int value;
        bool asByte; // AddByte (the manual field), else AddData
        bool accepted;
    } cases[] = {
        {"98 bytes, delay", 98, DelayCommand(5), false, false},
        {"98 bytes, character", 98, 30, false, true},
        {"98 bytes, LED command", 98, kLed2On, false, true},
        {"99 bytes, LED command", 99, kLed2On, false, false},
        {"99 bytes, manual byte", 99, 65, true, true},
        {"100 bytes, character", 100, 30, false, false},
        {"100 bytes, manual byte", 100, 65, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionFixture f;
        f.session->ChangeGuiLayout(48);
        // Every 'm' takes one byte, so the number of codes equals the number of bytes used.
        for (int i = 0; i < c.used; ++i) {
            f.cursorToEnd();
            f.session->AddByte('m');
        }
        // Filling the macro has marked the definition, so the mark is cleared to let the later
        // check see this one insertion only.
        f.session->ChangesPending(false);
        // A place in the middle makes the outcome visible: the cursor moves to 4 if the code is
        // taken and stays at 3 if not.
        f.view.cursor = 3;
        f.session->SetModifierFlag(kLatchLShift, true);

        if (c.asByte)
            f.session->AddByte(c.value);
        else
            f.session->AddData(c.value);

        // A code counts once here however many bytes it takes, so an accepted LED command adds one
        // and not two.
        EXPECT_EQ(static_cast<int>(f.codes().size()), c.accepted ? c.used + 1 : c.used);
        EXPECT_EQ(f.boxes->texts(MessageIcon::Error),
                  c.accepted ? std::vector<std::string>{}
                             : std::vector<std::string>{"Macro Full!"});
        EXPECT_EQ(f.session->PendingChanges(), c.accepted);
        // A refused insertion leaves the cursor and the latch alone.
        EXPECT_EQ(f.view.cursor, c.accepted ? 4 : 3);
        EXPECT_EQ(f.session->GetModifiers(), c.accepted ? 0 : kLatchLShift);
        if (c.accepted && c.value == 30) {
            EXPECT_EQ(f.codes()[3], 'A');
        }
    }
}

TEST(EditorSessionEntry, AFullMacroTakesNoMore) {
    SessionFixture f;
    for (int i = 0; i < kMacroCapacity; ++i) {
        f.cursorToEnd();
        f.session->AddByte('a');
    }
    // The last byte that fits must go in without a message; the error belongs to the one after it.
    ASSERT_TRUE(f.boxes->boxes.empty());
    f.cursorToEnd();
    f.session->AddByte('b');
    EXPECT_EQ(f.boxes->texts(MessageIcon::Error), std::vector<std::string>{"Macro Full!"});
    EXPECT_EQ(static_cast<int>(f.codes().size()), kMacroCapacity);
}

// 255 is the largest value taken, here entered as hexadecimal "ff", and 256 is the first one
// refused. An empty field is told apart from an error: it inserts nothing and shows no message.
TEST(EditorSessionEntry, ManualValues) {
    struct Case {
        NumberBase base;
        const char* text;
        ManualInsert result;
        std::vector<int> codes;
        std::vector<std::string> errors;
    } cases[] = {
        {NumberBase::Decimal, "", ManualInsert::Empty, {}, {}},
        {NumberBase::Decimal, "65", ManualInsert::Inserted, {65}, {}},
        {NumberBase::Hexadecimal, "ff", ManualInsert::Inserted, {255}, {}},
        {NumberBase::Decimal, "256", ManualInsert::Kept, {}, {"Value exceeds 255 (decimal)."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SessionFixture f;
        EXPECT_EQ(f.session->InsertManual(c.base, c.text), c.result);
        EXPECT_EQ(f.codes(), c.codes);
        EXPECT_EQ(f.boxes->texts(MessageIcon::Error), c.errors);
    }
}

// Deletes 'b' and 'c' together, then 'a', then erases the remaining 'd', and checks the undo text
// after every step. A deletion of several codes is labelled with their count, a single one with
// the code itself.
TEST(EditorSessionEntry, RemovalTakesTheSelectionAsOneStep) {
    SessionFixture f;
    for (int code : {'a', 'b', 'c', 'd'}) {
        f.cursorToEnd();
        f.session->AddByte(code);
    }
    // Cells 1 and 2 of the first row selected.
    f.view.selection = GridRect{1, 0, 2, 0};
    f.session->RemoveData(1);
    EXPECT_EQ(f.codes(), (std::vector<int>{'a', 'd'}));
    EXPECT_EQ(f.view.cursor, 1);
    EXPECT_EQ(f.view.undoText, "Undo Delete 2 Codes");

    f.session->RemoveData(0);
    EXPECT_EQ(f.view.undoText, "Undo Delete 'a'");

    f.session->EraseMacro();
    EXPECT_TRUE(f.codes().empty());
    EXPECT_EQ(f.view.undoText, "Undo Erase All Codes");
    // Takes back the erase alone, so 'd' returns while the codes deleted earlier stay away.
    f.session->Undo();
    EXPECT_EQ(f.codes(), (std::vector<int>{'d'}));
}

} // namespace
} // namespace tarvo::test
