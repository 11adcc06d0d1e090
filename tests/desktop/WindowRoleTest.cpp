// The role assistive tools get for each kind of top-level and inner widget
// once the programs' window role is in use: the programs' own widget classes
// shown as windows are windows, not client areas.
#include "desktop/WindowRole.h"

#include <QAccessible>
#include <QDialog>
#include <QMainWindow>
#include <QPushButton>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace tarvo {

namespace {

// A program's window: a widget class of its own without further toolkit
// classes between it and QWidget.
class ProgramWindow : public QWidget {
    Q_OBJECT
};

// A widget class of its own that is no window.
class Panel : public QWidget {
    Q_OBJECT
};

// A dialog class of its own.
class ProgramDialog : public QDialog {
    Q_OBJECT
};

struct RoleCase {
    const char* what;
    std::function<std::unique_ptr<QWidget>()> make;
    QAccessible::Role role;
};

TEST(WindowRole, TheProgramsWidgetWindowsAreWindowsAndOthersKeepTheirRoles) {
    UseWindowRole();
    UseWindowRole(); // twice is once
    const RoleCase cases[] = {
        {"a program's window", [] { return std::make_unique<ProgramWindow>(); },
         QAccessible::Window},
        {"a panel shown on its own", [] { return std::make_unique<Panel>(); }, QAccessible::Window},
        {"a dialog", [] { return std::make_unique<QDialog>(); }, QAccessible::Dialog},
        {"a program's dialog", [] { return std::make_unique<ProgramDialog>(); },
         QAccessible::Dialog},
        {"a main window", [] { return std::make_unique<QMainWindow>(); }, QAccessible::Window},
        {"a button on its own", [] { return std::make_unique<QPushButton>(); },
         QAccessible::Button},
    };
    for (const RoleCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<QWidget> widget = c.make();
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget.get());
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), c.role);
    }
}

TEST(WindowRole, WidgetsInsideAWindowStayClientAreas) {
    UseWindowRole();
    ProgramWindow window;
    auto* plain = new QWidget(&window);
    auto* panel = new Panel;
    panel->setParent(&window);
    for (QWidget* inner : {plain, static_cast<QWidget*>(panel)}) {
        SCOPED_TRACE(inner->metaObject()->className());
        EXPECT_EQ(QAccessible::queryAccessibleInterface(inner)->role(), QAccessible::Client);
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&window)->role(), QAccessible::Window);
}

} // namespace

} // namespace tarvo

#include "WindowRoleTest.moc"
