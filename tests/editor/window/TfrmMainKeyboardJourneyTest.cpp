// A definition built and saved with the keyboard alone: key events only, no
// mouse and no calls into the window's widgets.
#include "editor/window/logic/EntryCommands.h"
#include "tests/editor/window/EditorWindowFixture.h"
#include "tests/editor/window/KeyboardInput.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

using tarvo::test::EditorWindow;
using tarvo::test::FocusName;
using tarvo::test::PressKey;
using tarvo::test::TabAway;
using tarvo::test::TypeLetters;

namespace tarvo::editor {

namespace {

// Tab (Shift+Tab) until the control named `name` has the focus.
void TabTo(const QString& name, bool forward) {
    for (int presses = 0; presses < 200 && FocusName() != name; ++presses)
        TabAway(forward);
    ASSERT_EQ(FocusName(), name);
}

// Shift+Tab back to the keypad's stop.
void BackToKeypad() {
    for (int presses = 0; presses < 20 && !FocusName().startsWith(QLatin1String("Key")); ++presses)
        TabAway(false);
    ASSERT_TRUE(FocusName().startsWith(QLatin1String("Key"))) << FocusName().toStdString();
}

QString OpenMenu() {
    const QWidget* popup = QApplication::activePopupWidget();
    return popup == nullptr ? QString() : popup->objectName();
}

TEST(TfrmMainKeyboardJourneyTest, BuildsAndSavesWithTheKeyboardAlone) {
    test::TempFolder files;
    const std::string definition = files.file("keys.ckd");
    {
        EditorWindow w;
        ASSERT_EQ(FocusName(), QStringLiteral("Grid"));

        // The 48-key layout, from the layout chooser before the keypad.
        ASSERT_NO_FATAL_FAILURE(TabTo(QStringLiteral("spbtn24Keys"), false));
        PressKey(Qt::Key_Right);
        ASSERT_EQ(w.window->GuiKeyLayout(), 48);

        // Key 10: into the keypad, over with the arrows, chosen with Enter.
        TabAway(true);
        ASSERT_EQ(FocusName(), QStringLiteral("Key001"));
        PressKey(Qt::Key_Down);
        PressKey(Qt::Key_Right);
        PressKey(Qt::Key_Return);
        ASSERT_EQ(FocusName(), QStringLiteral("Grid"));
        TypeLetters("hi");

        // LED1 on, from its menu.
        ASSERT_NO_FATAL_FAILURE(TabTo(QStringLiteral("btnLED1"), true));
        PressKey(Qt::Key_Return);
        ASSERT_EQ(OpenMenu(), QStringLiteral("popmenuLED1"));
        PressKey(Qt::Key_Down);
        PressKey(Qt::Key_Down);
        PressKey(Qt::Key_Return);
        ASSERT_EQ(OpenMenu(), QString());

        // A delay of 500 ms: the slider to its end, then the Delay button.
        ASSERT_NO_FATAL_FAILURE(TabTo(QStringLiteral("TrackBarDelay"), true));
        PressKey(Qt::Key_End);
        ASSERT_NO_FATAL_FAILURE(TabTo(QStringLiteral("btnDelay"), false));
        PressKey(Qt::Key_Space);
        ASSERT_EQ(FocusName(), QStringLiteral("Grid"));

        // Key 11 toggles the level: the Menu key on it, the second item.
        ASSERT_NO_FATAL_FAILURE(BackToKeypad());
        ASSERT_EQ(FocusName(), QStringLiteral("Key010"));
        PressKey(Qt::Key_Right);
        PressKey(Qt::Key_Menu);
        ASSERT_EQ(OpenMenu(), QStringLiteral("popmenuKeyType"));
        PressKey(Qt::Key_Down);
        PressKey(Qt::Key_Down);
        PressKey(Qt::Key_Return);
        ASSERT_EQ(OpenMenu(), QString());

        w.chooser->answers = {definition};
        PressKey(Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(w.errors().isEmpty()) << w.errors().join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(w.chooser->shown.size(), 1U);
        ASSERT_FALSE(w.window->PendingChanges());
    }

    // What the file holds, read back: key 10's Level 1 macro and key 11's
    // type, and nothing else.
    EditorWindow saved(definition);
    ASSERT_TRUE(saved.errors().isEmpty()) << saved.errors().join(QLatin1Char('\n')).toStdString();
    const std::map<std::pair<int, int>, std::vector<int>> macros = {
        {{9, 0}, {'h', 'i', kLedCommandBase + 9, kDelayCommandBase + 125}}};
    for (int key = 0; key < 48; ++key) {
        saved.keypad().setKey(static_cast<std::uint8_t>(key));
        EXPECT_EQ(int(saved.keypad().Keytype()), key == 10 ? int(ktToggle) : int(ktNormal))
            << "key " << key + 1;
        for (int level = 0; level < 2; ++level) {
            saved.keypad().setLevel(static_cast<std::uint8_t>(level));
            const auto expected = macros.find({key, level});
            EXPECT_EQ(saved.codes(),
                      expected == macros.end() ? std::vector<int>{} : expected->second)
                << "key " << key + 1 << ", level " << level + 1;
            EXPECT_EQ(saved.keypad().GetMacroName(), "");
        }
    }
}

} // namespace

} // namespace tarvo::editor
