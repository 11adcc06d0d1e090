#pragma once

// The definition the window journeys build with the mouse and the keyboard,
// and its save through the tool bar.
#include "tests/editor/window/EditorWindowFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvo::test {

// Key 2, level 1: "ab", named "Greeting", repeating; level 2: "xyz" and a
// delay; key 5 shifts the level while held.
inline void BuildJourneyDefinition(EditorWindow& w) {
    QTest::mouseClick(w.keyButton(2), Qt::LeftButton);
    QTest::keyClicks(w.grid(), QStringLiteral("ab"));
    QTest::keyClicks(w.find<QLineEdit>(QStringLiteral("EditName")), QStringLiteral("Greeting"));
    w.find<QCheckBox>(QStringLiteral("chkboxAutoRepeat"))->click();
    w.find<QTabBar>(QStringLiteral("TabControlLevel"))->setCurrentIndex(1);
    QTest::keyClicks(w.grid(), QStringLiteral("xyz"));
    QTest::mouseClick(w.find<QToolButton>(QStringLiteral("btnDelay")), Qt::LeftButton);
    ASSERT_EQ(int(w.keypad().NumOfElements()), 4);
    QTest::mouseClick(w.keyButton(5), Qt::RightButton);
    w.find<QAction>(QStringLiteral("ShiftKeyMenuItem"))->trigger();
    w.find<QMenu>(QStringLiteral("popmenuKeyType"))->close();
    ASSERT_TRUE(w.window->PendingChanges());
}

// Saves the untitled definition as `definition` (the name the Save dialog
// answers) and checks the .hex file written beside it.
inline void SaveJourneyDefinition(EditorWindow& w, const std::string& definition) {
    w.chooser->answers = {definition};
    QTest::mouseClick(w.find<QToolButton>(QStringLiteral("ToolBtnSave")), Qt::LeftButton);
    ASSERT_TRUE(!w.window->PendingChanges());
    ASSERT_TRUE(w.errors().isEmpty()) << w.errors().join(QLatin1Char('\n')).toStdString();
    const std::vector<std::uint8_t> image =
        UserDataImage(w.keypad(), w.window->GuiKeyLayout(), w.window->Files().Slots());
    ASSERT_EQ(readBytes(HexPathFor(definition)), HexFileText(image));
    // The image carries what was built: key 5 (index 4) as a shift key, key 2
    // with both its macros.
    ASSERT_EQ(int(image[7]), 4);
    const std::vector<std::uint8_t> key2{0x40, 0x02, 0x01, 0x01, 0x03, 0x01, 0x03, 'a', 'b', 0x00};
    ASSERT_TRUE(std::search(image.begin(), image.end(), key2.begin(), key2.end()) != image.end());
}

} // namespace tarvo::test
