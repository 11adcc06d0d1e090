// The Key Labels button's menu: what it offers, and reaching it from the
// keyboard and through a screen reader.
#include "tests/editor/window/EditorWindowFixture.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using tarvo::test::EditorWindow;

namespace tarvo::editor {

namespace {
// Its own names: the window's test sources are compiled as one unit.
namespace keylabels {

const QString kPrintLabels = QStringLiteral("Print Labels for This Definition\u2026");
const QString kOpenDocuments = QStringLiteral("Open Keycap Documents\u2026");

// Runs `act` on the menu the next key or click pops up, then closes whatever
// popup is left, so a failing check cannot leave the test waiting.
void WhenPopup(const std::function<void(QWidget*)>& act) {
    QTimer::singleShot(0, [act] {
        QWidget* popup = QApplication::activePopupWidget();
        act(popup);
        if (QWidget* left = QApplication::activePopupWidget())
            left->close();
    });
}

TEST(TfrmMainKeyLabels, ButtonDropsDownBothCommands) {
    EditorWindow w;
    QToolButton* button = w.tool("ToolButtonKeyLabels");
    EXPECT_EQ(button->text(), QStringLiteral("Key Labels"));
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_EQ(button->popupMode(), QToolButton::InstantPopup);
    ASSERT_NE(button->menu(), nullptr);

    QStringList texts;
    QStringList spoken;
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(button->menu());
    ASSERT_NE(menu, nullptr);
    for (QAction* action : button->menu()->actions())
        texts << action->text().remove(QLatin1Char('&'));
    for (int i = 0; i < menu->childCount(); ++i)
        spoken << menu->child(i)->text(QAccessible::Name).remove(QLatin1Char('&'));
    EXPECT_EQ(texts, (QStringList{kPrintLabels, kOpenDocuments}));
    EXPECT_EQ(spoken, texts);
    EXPECT_EQ(menu->text(QAccessible::Name), QStringLiteral("Key Labels"));
    QAccessibleInterface* spokenButton = QAccessible::queryAccessibleInterface(button);
    EXPECT_EQ(spokenButton->text(QAccessible::Name), QStringLiteral("Key Labels"));
    EXPECT_FALSE(spokenButton->text(QAccessible::Description).isEmpty());

    // A click only drops the menu down: no dialog, no document.
    QWidget* shown = nullptr;
    WhenPopup([&shown](QWidget* popup) { shown = popup; });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(shown, button->menu());
    EXPECT_TRUE(w.chooser->shown.empty());
    EXPECT_TRUE(w.opener->documents.empty());
}

// Tab reaches the button; Space drops the menu down and a letter or the
// arrows with Enter choose an item.
TEST(TfrmMainKeyLabels, MenuFromTheKeyboard) {
    struct Case {
        const char* name;
        std::vector<Qt::Key> keys;
        bool keycapDialog;
    };
    const Case cases[] = {
        {"O for Open Keycap Documents", {Qt::Key_O}, true},
        {"Down to the second item and Enter", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, true},
        {"Escape chooses nothing", {Qt::Key_Escape}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorWindow w;
        QToolButton* button = w.tool("ToolButtonKeyLabels");
        EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus);
        button->setFocus(Qt::TabFocusReason);
        QWidget* shown = nullptr;
        WhenPopup([&shown, &c](QWidget* popup) {
            shown = popup;
            if (popup == nullptr)
                return;
            for (Qt::Key key : c.keys)
                QTest::keyClick(popup, key);
        });
        QTest::keyClick(button, Qt::Key_Space);
        EXPECT_EQ(shown, button->menu());
        EXPECT_EQ(w.chooser->shown.size(), c.keycapDialog ? 1U : 0U);
    }
}

// Start-up puts the templates found beside the program into the keycap
// folder; one that cannot be copied is reported and the window starts.
TEST(TfrmMainKeyLabels, TemplatesCopiedAtStart) {
    struct Case {
        const char* name;
        bool unreadable;
        QStringList errors;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"copied", false, {}, {"Keycap Labels 24 keys.pdf", "Keycap Labels 24 keys.svg"}},
        {"a template that cannot be read",
         true,
         {QStringLiteral("The keycap templates were not copied into your keycap folder. "
                         "Unable to read the keycap template %1: ")},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string shipped;
        EditorWindow w({}, [&c, &shipped](EditorWindow& window) {
            shipped = window.programFolder() + "/Keycap_Labels";
            std::filesystem::create_directories(shipped);
            test::writeBytes(shipped + "/Keycap Labels 24 keys.pdf", "%PDF-1.4\n");
            if (c.unreadable)
                std::filesystem::create_directories(shipped + "/Keycap Labels 24 keys.svg");
            else
                test::writeBytes(shipped + "/Keycap Labels 24 keys.svg", "<svg/>");
        });
        const std::string keycaps = w.settingsFolder() + "/Keycap_Labels";
        EXPECT_EQ(test::namesIn(keycaps).size(), c.names.size());
        for (const std::string& name : c.names)
            EXPECT_EQ(test::readBytes(keycaps + "/" + name), test::readBytes(shipped + "/" + name));
        const QStringList errors = w.errors();
        ASSERT_EQ(errors.size(), c.errors.size());
        if (!c.errors.isEmpty()) {
            EXPECT_TRUE(errors.front().startsWith(c.errors.front().arg(
                QString::fromStdString(shipped + "/Keycap Labels 24 keys.svg"))))
                << errors.front().toStdString();
        }
        // The window is up and usable.
        EXPECT_TRUE(w.window->isVisible());
    }
}

} // namespace keylabels
} // namespace
} // namespace tarvo::editor
