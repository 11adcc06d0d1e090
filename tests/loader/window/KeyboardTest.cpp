// The tool bar from the keyboard alone: each command's Alt key and Tab with
// Space reach its handler; the Port Setup menu opens from the keyboard and its
// items are chosen with the arrows or their letters.

#include "tests/loader/window/LoaderWindowFixture.h"

#include <QAccessible>
#include <QKeySequence>

#include <functional>
#include <set>

namespace tarvo::test {
namespace {
// Its own names: the window's test sources are compiled as one unit.
namespace keyboard {

// What each command's handler leaves behind with no file and no keypad.
enum class Outcome { OpenDialog, DownloadNote, RebootNote, EraseNote, Closed };

class KeyboardTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        QApplication::setActiveWindow(&window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }

    // One key to whichever widget has the keyboard, as the window system sends it.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr)
            focus = QApplication::activeWindow();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    }

    static std::string focusName() {
        QWidget* focus = QApplication::focusWidget();
        return focus == nullptr ? "(none)" : focus->objectName().toStdString();
    }

    // Tab from the first tool button until `name` has the focus.
    void tabTo(const char* name) {
        button("btnOpen")->setFocus(Qt::TabFocusReason);
        for (int step = 0; step < 6 && focusName() != name; ++step)
            press(Qt::Key_Tab);
        ASSERT_EQ(focusName(), name);
    }

    void expectOutcome(Outcome outcome) {
        // A button's key shows the button pressed for a moment before it clicks.
        EXPECT_TRUE(QTest::qWaitFor([this] {
            return !prompter_.boxes.empty() || !chooser_.shown.empty() || !window().isVisible();
        })) << "no command ran";
        const auto box = [this](const char* caption) {
            ASSERT_EQ(prompter_.boxes.size(), 1u);
            EXPECT_EQ(prompter_.boxes[0].caption, caption);
        };
        switch (outcome) {
        case Outcome::OpenDialog:
            EXPECT_EQ(chooser_.shown.size(), 1u);
            break;
        case Outcome::DownloadNote:
            box("Keypad Download");
            break;
        case Outcome::RebootNote:
            box("TarvoLoad: Reboot Settings Note");
            break;
        case Outcome::EraseNote:
            box("TarvoLoad: Erase Settings Note");
            break;
        case Outcome::Closed:
            EXPECT_FALSE(window().isVisible());
            break;
        }
        if (outcome != Outcome::OpenDialog) {
            EXPECT_TRUE(chooser_.shown.empty());
        }
    }
};

struct CommandCase {
    const char* button;
    Qt::Key altKey;
    Outcome outcome;
};

std::ostream& operator<<(std::ostream& out, const CommandCase& c) {
    return out << c.button;
}

// Each a letter of its own.
const CommandCase kCommands[] = {
    {"btnOpen", Qt::Key_O, Outcome::OpenDialog},
    {"btnDownload", Qt::Key_D, Outcome::DownloadNote},
    {"btnReboot", Qt::Key_R, Outcome::RebootNote},
    {"btnEraseNv", Qt::Key_E, Outcome::EraseNote},
    {"btnExit", Qt::Key_X, Outcome::Closed},
};

class CommandKeyTest : public KeyboardTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandKeyTest, AltKeyRunsTheCommand) {
    press(GetParam().altKey, Qt::AltModifier);
    expectOutcome(GetParam().outcome);
}

TEST_P(CommandKeyTest, TabThenSpaceRunsTheCommand) {
    tabTo(GetParam().button);
    press(Qt::Key_Space);
    expectOutcome(GetParam().outcome);
}

// A screen reader finds the key on the button: the shortcut is its key binding.
TEST_P(CommandKeyTest, ScreenReaderLearnsTheKey) {
    QToolButton* tool = button(GetParam().button);
    EXPECT_EQ(tool->shortcut(), QKeySequence(Qt::ALT | GetParam().altKey));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(tool);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    const QStringList bindings = accessible->actionInterface()->keyBindingsForAction(
        QAccessibleActionInterface::pressAction());
    EXPECT_EQ(
        bindings,
        QStringList{QKeySequence(Qt::ALT | GetParam().altKey).toString(QKeySequence::NativeText)});
    EXPECT_TRUE(accessible->state().focusable);
}

INSTANTIATE_TEST_SUITE_P(Window, CommandKeyTest, ::testing::ValuesIn(kCommands),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(KeyboardTest, EveryCommandHasALetterOfItsOwn) {
    std::set<QKeySequence> keys;
    for (const char* name :
         {"btnOpen", "btnPort", "btnDownload", "btnReboot", "btnEraseNv", "btnExit"}) {
        const QKeySequence key = button(name)->shortcut();
        EXPECT_FALSE(key.isEmpty()) << name;
        EXPECT_TRUE(keys.insert(key).second) << name << " shares " << key.toString().toStdString();
    }
    // The captions keep their text: the buttons without '&' say their key in
    // their description.
    EXPECT_EQ(button("btnReboot")->text().toStdString(), "Reboot");
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(button("btnReboot"))
            ->text(QAccessible::Description)
            .toStdString(),
        "Return Ostrel ROM to factory defaults - Requires v4+ (" +
            QKeySequence(Qt::ALT | Qt::Key_R).toString(QKeySequence::NativeText).toStdString() +
            ")");
}

// How the Port Setup menu is opened, and which keys choose in it.
struct MenuCase {
    const char* name;
    bool byTab;      // Tab to the button first, then `openKey` alone
    Qt::Key openKey; // with Alt unless byTab
    std::vector<Qt::Key> inMenu;
    bool pings; // Ping Keypad chosen; otherwise the menu is left with Escape
};

std::ostream& operator<<(std::ostream& out, const MenuCase& c) {
    return out << c.name;
}

const MenuCase kMenus[] = {
    {"AltP_DownDownEnter", false, Qt::Key_P, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, true},
    {"AltP_Letter", false, Qt::Key_P, {Qt::Key_K}, true},
    {"AltP_Escape", false, Qt::Key_P, {Qt::Key_Escape}, false},
    {"Tab_Space", true, Qt::Key_Space, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, true},
    {"Tab_Enter", true, Qt::Key_Return, {Qt::Key_K}, true},
    {"Tab_Down", true, Qt::Key_Down, {Qt::Key_Escape}, false},
};

class PortMenuKeyTest : public KeyboardTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(PortMenuKeyTest, OpensAndChooses) {
    const MenuCase& c = GetParam();
    writeSettings(3);
    auto* menu = find<QMenu>("PopupMenu1");
    bool opened = false;
    // The menu runs its own loop: look at it and press the keys once it is up.
    std::function<void()> whenOpen = [&] {
        if (QApplication::activePopupWidget() != menu) {
            QTimer::singleShot(0, whenOpen);
            return;
        }
        opened = true;
        for (Qt::Key key : c.inMenu)
            QTest::keyClick(menu, key);
    };
    QTimer::singleShot(0, whenOpen);
    if (c.byTab) {
        tabTo("btnPort");
        press(c.openKey);
    } else {
        press(c.openKey, Qt::AltModifier);
    }

    EXPECT_TRUE(opened);
    EXPECT_FALSE(menu->isVisible());
    if (c.pings) {
        EXPECT_EQ(text("edComPort"), "Port = COM3  (9600 baud)");
    } else {
        EXPECT_EQ(text("edComPort"), "");
        EXPECT_EQ(line_.OpenCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Window, PortMenuKeyTest, ::testing::ValuesIn(kMenus),
                         [](const auto& info) { return std::string(info.param.name); });

// Down, Down and Enter in the menu, then Escape in the dialog: the first
// item is Port Settings, and the dialog goes away with nothing done.
TEST_F(KeyboardTest, PortSettingsFromTheMenuAndEscapeCancels) {
    writeSettings(3);
    auto* menu = find<QMenu>("PopupMenu1");
    std::function<void()> whenOpen = [&] {
        if (QApplication::activePopupWidget() != menu) {
            QTimer::singleShot(0, whenOpen);
            return;
        }
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    };
    QTimer::singleShot(0, whenOpen);
    bool dialogShown = false;
    whenModal([&dialogShown](QWidget* dialog) {
        dialogShown = dialog->objectName() == QStringLiteral("frmPortParams");
        // The dialog opens on its first list, which leaves Escape to the dialog.
        QWidget* focus = dialog->focusWidget();
        EXPECT_EQ(focus == nullptr ? "(none)" : focus->objectName().toStdString(), "cboxPort");
        QTest::keyClick(focus == nullptr ? dialog : focus, Qt::Key_Escape);
    });
    press(Qt::Key_P, Qt::AltModifier);

    EXPECT_TRUE(dialogShown);
    ASSERT_NE(window().PortParams(), nullptr);
    EXPECT_FALSE(window().PortParams()->isVisible());
    EXPECT_EQ(line_.OpenCount(), 0) << "Cancel pings nothing";
}

} // namespace keyboard
} // namespace
} // namespace tarvo::test
