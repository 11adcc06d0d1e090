// The window as a screen reader finds it: every field named by its own label
// (not by its group), with the role, value and state the accessibility
// interface reports, and a focus chain that reads the window top to bottom.

#include "tests/loader/window/LoaderWindowFixture.h"

#include <QAccessible>

#include <set>

namespace tarvo::test {
namespace {
// Its own names: the window's test sources are compiled as one unit.
namespace accessible {

using AccessibleTest = WindowTest;

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// The object named as this control's first label (its own, ahead of the
// group it lies in); empty when it has none.
std::string LabelledBy(QAccessibleInterface* control) {
    const auto labels = control->relations(QAccessible::Label);
    return labels.empty() ? std::string()
                          : labels.front().first->object()->objectName().toStdString();
}

struct FieldCase {
    const char* objectName;
    const char* name;
    QAccessible::Role role;
    const char* label; // the label it is labelled by; empty when it has none
};

// After a ping each box holds its text: two boxes never share a name, and none
// is named by its group's title.
TEST_F(AccessibleTest, FieldsAreNamedByTheirOwnLabels) {
    writeSettings(3);
    menuItem("mnuPingOstrel")->trigger();

    const FieldCase cases[] = {
        {"memoFileName", "File Name", QAccessible::EditableText, "lblFilename"},
        {"edFileType", "File Type", QAccessible::EditableText, "lblFileType"},
        {"edComPort", "COM Port", QAccessible::EditableText, "lblComPort"},
        {"edComPort2", "Connection", QAccessible::EditableText, ""},
        {"edVersion1", "Version", QAccessible::EditableText, "lblVersion"},
        {"edFirmware", "Firmware", QAccessible::EditableText, ""},
        {"edVersion2", "Model", QAccessible::EditableText, ""},
        {"edBootloader", "Bootloader", QAccessible::EditableText, "lblBootloader"},
        {"edNV", "User Memory", QAccessible::EditableText, "lblUserMemory"},
        {"memoProgress", "Progress log", QAccessible::EditableText, ""},
        {"ProgressBar1", "Progress", QAccessible::ProgressBar, ""},
    };
    std::set<std::string> names;
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.objectName);
        QAccessibleInterface* field = Accessible(find<QWidget>(c.objectName));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(QAccessible::Name).toStdString(), c.name);
        EXPECT_EQ(field->role(), c.role);
        EXPECT_TRUE(names.insert(c.name).second) << "a second field named " << c.name;
        if (*c.label != '\0') {
            EXPECT_EQ(LabelledBy(field), c.label);
        }
        if (c.role == QAccessible::EditableText) {
            EXPECT_TRUE(field->state().readOnly);
            EXPECT_TRUE(field->state().focusable);
        }
    }
    // The boxes' values are what they show.
    EXPECT_EQ(Accessible(find<QWidget>("edVersion1"))->text(QAccessible::Value).toStdString(),
              "Tarvo24 v4.10       (20240611)");
    EXPECT_EQ(Accessible(find<QWidget>("edNV"))->text(QAccessible::Value).toStdString(),
              "Programmed");
}

TEST_F(AccessibleTest, ProgressBarTellsItsPosition) {
    window().setProgressMaximum(8);
    window().setProgressPosition(3);
    QAccessibleInterface* bar = Accessible(find<QWidget>("ProgressBar1"));
    ASSERT_NE(bar->valueInterface(), nullptr);
    EXPECT_EQ(bar->valueInterface()->currentValue().toInt(), 3);
    EXPECT_EQ(bar->valueInterface()->maximumValue().toInt(), 8);
}

// The captions on screen stay as they are: the names are a property of their own.
TEST_F(AccessibleTest, LabelsKeepTheirCaptions) {
    const std::pair<const char*, const char*> labels[] = {
        {"lblFilename", "File Name:"},     {"lblFileType", "File Type:"},
        {"lblComPort", "COM Port:"},       {"lblVersion", "Version:"},
        {"lblBootloader", "Bootloader: "}, {"lblUserMemory", "User Memory: "},
    };
    for (const auto& [name, caption] : labels)
        EXPECT_EQ(find<QLabel>(name)->text().toStdString(), caption) << name;
    EXPECT_EQ(find<QGroupBox>("gboxPort")->title().toStdString(), " Connection  ");
}

// Tab from the first control walks the whole window in reading order and comes
// back to the start, skipping nothing that can be read or used.
TEST_F(AccessibleTest, TabVisitsEveryControlInReadingOrder) {
    QApplication::setActiveWindow(&window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    button("btnOpen")->setFocus(Qt::TabFocusReason);

    const std::vector<std::string> readingOrder = {
        "btnOpen",      "btnPort",      "btnDownload", "btnReboot",   "btnEraseNv", "btnExit",
        "memoFileName", "edFileType",   "edComPort",   "edComPort2",  "edVersion1", "edFirmware",
        "edVersion2",   "edBootloader", "edNV",        "memoProgress"};
    std::vector<std::string> visited;
    for (std::size_t step = 0; step < readingOrder.size(); ++step) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        visited.push_back(focus->objectName().toStdString());
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    visited.push_back(QApplication::focusWidget()->objectName().toStdString());
    std::vector<std::string> expected = readingOrder;
    expected.push_back("btnOpen");
    EXPECT_EQ(visited, expected);

    // Shift+Tab walks back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "memoProgress");
}

} // namespace accessible
} // namespace
} // namespace tarvo::test
