// The main window's view of keys, levels and macros: key layouts, selection,
// key types, the header, the grid and the pending-changes mark.
#include "tests/editor/window/EditorWindowFixture.h"
#include "tests/support/CaseName.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using tarvo::test::EditorWindow;

namespace tarvo::editor {

namespace {

// Panel background while level 1 is shown, that is with tab 0 current. The tests use it to tell
// the levels apart.
const QColor kSkyBlue(166, 202, 240);
// Panel background while level 2 is shown, whichever key is selected.
const QColor kGray(128, 128, 128);

// A definition in the 48-key layout: key 1 level 1 holds "ab" and is named
// "Hello", key 3 is a Shift Level key.
const char kViewTestDefinition[] = "[GLOBAL_PARAMETERS]\r\n"
                                   "Number_Of_Keys=48\r\n"
                                   "[KEY0]\r\n"
                                   "KeyType=0\r\n"
                                   "L1_AutoRepeat=1\r\n"
                                   "Level_1_Codes=6162\r\n"
                                   "Level_1_Name=Hello\r\n"
                                   "[KEY2]\r\n"
                                   "KeyType=1\r\n";

// Returns the path that the folder gives for the new file, ready for LoadDefinitionFile(). Without
// `content` the file holds kViewTestDefinition.
std::string WriteDefinition(const test::TempFolder& folder, const char* name,
                            const char* content = kViewTestDefinition) {
    return folder.write(name, content);
}

// Reads the colour from the panel's palette, not from painted pixels, so it sees a change only
// when the panel is coloured through its palette.
QColor Background(const EditorWindow& w) {
    return w.find<QFrame>(QStringLiteral("KeyPanel2"))->palette().color(QPalette::Window);
}

QString Header(const EditorWindow& w) {
    return w.find<QLabel>(QStringLiteral("lblMacroHeader"))->text();
}

// The tab index counts from 0 while the header counts levels from 1: index 1 goes with "Level 2".
QTabBar* Tabs(const EditorWindow& w) {
    return w.find<QTabBar>(QStringLiteral("TabControlLevel"));
}

// Presses the right mouse button on `widget` and lets it go.
void RightClick(QWidget* widget, QPoint pos = QPoint()) {
    // QTest takes a null point to mean the middle of the widget, so callers pass `pos` only when
    // the exact spot matters.
    QTest::mouseClick(widget, Qt::RightButton, {}, pos);
}

// `button` is the place on the keypad, counted from 1 in rows of eight in both layouts. `keyIndex`
// is the model's number for the key, counted from 0, and `header` shows that number plus one.
struct KeyButtonsNameTheirKeysCase {
    const char* name;
    int layout;
    int button;
    int keyIndex;
    QString header;
};

// In the 48-key layout the index is simply button - 1. In the 24-key layout only the first four of
// the eight columns count, so the index is row * 4 + column, both from 0. Button 9 is row 1,
// column 0, which gives 4; button 44 is row 5, column 3, which gives 5 * 4 + 3 = 23.
std::vector<KeyButtonsNameTheirKeysCase> KeyButtonsNameTheirKeysCases() {
    return {
        {"24 top left", 24, 1, 0, "Macro for Key 1, Level 1"},
        {"24 second row", 24, 9, 4, "Macro for Key 5, Level 1"},
        {"24 bottom right", 24, 44, 23, "Macro for Key 24, Level 1"},
        {"48 fifth of first row", 48, 5, 4, "Macro for Key 5, Level 1"},
        {"48 second row", 48, 9, 8, "Macro for Key 9, Level 1"},
        {"48 bottom right", 48, 48, 47, "Macro for Key 48, Level 1"},
    };
}

class KeyButtonsNameTheirKeysTest : public ::testing::TestWithParam<KeyButtonsNameTheirKeysCase> {};

// Follows one click from the button through the model to the header, so a wrong mapping shows up
// at the step where it arises.
TEST_P(KeyButtonsNameTheirKeysTest, KeyButtonsNameTheirKeys) {
    int layout = GetParam().layout;
    int button = GetParam().button;
    int keyIndex = GetParam().keyIndex;
    QString header = GetParam().header;

    EditorWindow w;
    w.window->ChangeGuiLayout(layout);
    QToolButton* key = w.keyButton(button);
    // The tag carries the key index and depends on the layout, so it is read after
    // ChangeGuiLayout() and before the click that uses it.
    ASSERT_EQ(key->property("tag").toInt(), keyIndex);
    QTest::mouseClick(key, Qt::LeftButton);
    ASSERT_EQ(int(w.keypad().Key()), keyIndex);
    ASSERT_EQ(Header(w), header);
    ASSERT_TRUE(key->isChecked());
    // Selection is exclusive: button 1 must be up again unless it is the very button that was
    // clicked.
    ASSERT_TRUE(!w.keyButton(1)->isChecked() || button == 1);
}

// googletest needs the generated test names to be unique within a suite, so give each new case a
// `name` of its own.
INSTANTIATE_TEST_SUITE_P(TfrmMainView, KeyButtonsNameTheirKeysTest,
                         ::testing::ValuesIn(KeyButtonsNameTheirKeysCases()),
                         test::CaseNameOf<KeyButtonsNameTheirKeysCase>);

// `left` and `width` are the expected position and size of the key panel in pixels. `upperLeds`
// tells whether LED buttons 2 and 3 can be used; LED button 1 can be used in both layouts.
struct LayoutButtonsPlaceTheKeypadCase {
    const char* name;
    QString layoutButton;
    int layout;
    int left;
    int width;
    bool upperLeds;
};

std::vector<LayoutButtonsPlaceTheKeypadCase> LayoutButtonsPlaceTheKeypadCases() {
    return {
        {"48", "spbtn48Keys", 48, 9, 246, true},
        {"24", "spbtn24Keys", 24, 69, 124, false},
    };
}

class LayoutButtonsPlaceTheKeypadTest
    : public ::testing::TestWithParam<LayoutButtonsPlaceTheKeypadCase> {};

// Checks that one click on a layout button moves all that depends on the layout: the panel, the
// clipped columns, the LED buttons and the pair of layout buttons itself.
TEST_P(LayoutButtonsPlaceTheKeypadTest, LayoutButtonsPlaceTheKeypad) {
    QString layoutButton = GetParam().layoutButton;
    int layout = GetParam().layout;
    int left = GetParam().left;
    int width = GetParam().width;
    bool upperLeds = GetParam().upperLeds;

    EditorWindow w;
    // Start from the other layout, so that the click has something to change and the checks below
    // cannot pass on the state from before it.
    w.window->ChangeGuiLayout(layout == 48 ? 24 : 48);
    auto* button = w.find<QToolButton>(layoutButton);
    QTest::mouseClick(button, Qt::LeftButton);

    ASSERT_EQ(w.window->GuiKeyLayout(), layout);
    ASSERT_TRUE(button->isChecked());
    ASSERT_TRUE(!w.find<QToolButton>(layout == 48 ? "spbtn24Keys" : "spbtn48Keys")->isChecked());
    const auto* panel = w.find<QFrame>(QStringLiteral("KeyPanel2"));
    ASSERT_EQ(panel->x(), left);
    ASSERT_EQ(panel->width(), width);
    // Button 5 lies in the fifth column, clipped away in the 24-key layout.
    ASSERT_EQ(w.keyButton(5)->geometry().right() < panel->width(), layout == 48);
    // QRect::right() is the last column inside the rectangle, so "less than the width" means that
    // the button lies wholly within the panel. The fourth column must do so in both layouts.
    ASSERT_EQ(w.keyButton(4)->geometry().right() < panel->width(), true);
    ASSERT_TRUE(w.find<QToolButton>(QStringLiteral("btnLED1"))->isEnabled());
    ASSERT_EQ(w.find<QToolButton>(QStringLiteral("btnLED2"))->isEnabled(), upperLeds);
    ASSERT_EQ(w.find<QToolButton>(QStringLiteral("btnLED3"))->isEnabled(), upperLeds);
    // A layout switch selects key 1.
    ASSERT_TRUE(w.keyButton(1)->isChecked());
}

INSTANTIATE_TEST_SUITE_P(TfrmMainView, LayoutButtonsPlaceTheKeypadTest,
                         ::testing::ValuesIn(LayoutButtonsPlaceTheKeypadCases()),
                         test::CaseNameOf<LayoutButtonsPlaceTheKeypadCase>);

// Key 48 has no button in the 24-key layout. Its codes must survive the way down to 24 keys and
// back, although they cannot be reached in between.
TEST(TfrmMainViewTest, LayoutSwitchKeepsUpperKeysInMemory) {
    EditorWindow w;
    w.window->ChangeGuiLayout(48);
    QTest::mouseClick(w.keyButton(48), Qt::LeftButton);
    w.append(2, 'x');
    // Clear any mark from the setup, so that the mark found at the end comes from the layout
    // switches.
    w.window->ChangesPending(false);
    // ChangesPending(false) does not touch the caption, so the test sets one without a star. The
    // star expected at the end must then have been added by a switch.
    w.window->SetCaption("KeywrightTarvo - pad.ckd");
    // Leave level 1 as well as key 1, so that the reset of both can be seen after the switch.
    Tabs(w)->setCurrentIndex(1);

    // The answer has to be queued before the click, because the question is asked and answered
    // while the click is being handled. The switch back to 48 keys gets no answer of its own.
    w.prompter->answers.push_back(MessageAnswer::Yes);
    QTest::mouseClick(w.find<QToolButton>(QStringLiteral("spbtn24Keys")), Qt::LeftButton);
    // Back to key 1 on level 1.
    ASSERT_EQ(Tabs(w)->currentIndex(), 0);
    ASSERT_EQ(Header(w), QStringLiteral("Macro for Key 1, Level 1"));
    ASSERT_TRUE(w.keyButton(1)->isChecked());
    ASSERT_EQ(Background(w), kSkyBlue);

    QTest::mouseClick(w.find<QToolButton>(QStringLiteral("spbtn48Keys")), Qt::LeftButton);
    QTest::mouseClick(w.keyButton(48), Qt::LeftButton);
    // Both codes appended to key 48 are back, in the model as well as in the layout that shows
    // them.
    ASSERT_EQ(w.codes(), (std::vector<int>{'x', 'x'}));
    // Each switch changes what a save writes.
    ASSERT_TRUE(w.window->PendingChanges());
    ASSERT_TRUE(w.find<QToolButton>(QStringLiteral("ToolBtnSave"))->isEnabled());
    ASSERT_EQ(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - pad.ckd*"));
}

// Changing the level keeps the key, and changing the key keeps the level. The background follows
// the level alone: it stays gray when key 5 replaces key 3 on level 2.
TEST(TfrmMainViewTest, LevelAndKeyAreIndependent) {
    EditorWindow w;
    QTest::mouseClick(w.keyButton(3), Qt::LeftButton);
    ASSERT_EQ(Background(w), kSkyBlue);

    Tabs(w)->setCurrentIndex(1);
    ASSERT_EQ(Header(w), QStringLiteral("Macro for Key 3, Level 2"));
    ASSERT_EQ(int(w.keypad().Level()), 1);
    ASSERT_EQ(Background(w), kGray);
    ASSERT_TRUE(w.keyButton(3)->isChecked());

    QTest::mouseClick(w.keyButton(5), Qt::LeftButton);
    ASSERT_EQ(Header(w), QStringLiteral("Macro for Key 5, Level 2"));
    ASSERT_EQ(Tabs(w)->currentIndex(), 1);
    ASSERT_EQ(Background(w), kGray);

    Tabs(w)->setCurrentIndex(0);
    ASSERT_EQ(Header(w), QStringLiteral("Macro for Key 5, Level 1"));
    ASSERT_EQ(Background(w), kSkyBlue);
}

// `before` and `after` are TKeyType values as numbers: 0 for a normal key, 1 for Shift Level, 2
// for Toggle Level. `item` is the object name of the menu action to trigger.
struct KeyTypeMenuCase {
    const char* name;
    int before;
    QString item;
    int after;
};

// Each menu item works as a switch. Choosing the type that the key already has turns it back to
// normal (1 with ShiftKeyMenuItem gives 0), while choosing the other type replaces it directly (1
// with ToggleKeyMenuItem gives 2).
std::vector<KeyTypeMenuCase> KeyTypeMenuCases() {
    return {
        {"normal, choose Shift Level", 0, "ShiftKeyMenuItem", 1},
        {"normal, choose Toggle Level", 0, "ToggleKeyMenuItem", 2},
        {"Shift Level, choose it again", 1, "ShiftKeyMenuItem", 0},
        {"Shift Level, choose Toggle Level", 1, "ToggleKeyMenuItem", 2},
        {"Toggle Level, choose it again", 2, "ToggleKeyMenuItem", 0},
        {"Toggle Level, choose Shift Level", 2, "ShiftKeyMenuItem", 1},
    };
}

class KeyTypeMenuTest : public ::testing::TestWithParam<KeyTypeMenuCase> {};

// Checks the type in three places that must agree: the model, the check marks in the menu and the
// picture on the button. A normal key has no picture.
TEST_P(KeyTypeMenuTest, KeyTypeMenu) {
    int before = GetParam().before;
    QString item = GetParam().item;
    int after = GetParam().after;

    EditorWindow w;
    // setKey() takes the index from 0, so index 2 is the key on button 3.
    w.keypad().setKey(2);
    w.keypad().setKeytype(static_cast<TKeyType>(before));
    // The type was set in the model behind the window's back, so the pictures have to be brought
    // up to date by hand.
    w.window->RefreshKeyPictures();
    // Select another key first. The right click below must then move the selection to button 3
    // itself, or the menu would show and change the type of key 1.
    QTest::mouseClick(w.keyButton(1), Qt::LeftButton);
    ASSERT_EQ(w.keyButton(3)->icon().isNull(), before == 0);

    RightClick(w.keyButton(3));
    auto* menu = w.find<QMenu>(QStringLiteral("popmenuKeyType"));
    auto* shift = w.find<QAction>(QStringLiteral("ShiftKeyMenuItem"));
    auto* toggle = w.find<QAction>(QStringLiteral("ToggleKeyMenuItem"));
    ASSERT_TRUE(menu->isVisible());
    ASSERT_EQ(shift->isChecked(), before == 1);
    ASSERT_EQ(toggle->isChecked(), before == 2);

    w.find<QAction>(item)->trigger();
    // trigger() runs the action but does not close the popup. Left open, it would catch the mouse
    // events that follow.
    menu->hide();
    ASSERT_EQ(int(w.keypad().Keytype()), after);
    ASSERT_EQ(shift->isChecked(), after == 1);
    ASSERT_EQ(toggle->isChecked(), after == 2);
    ASSERT_EQ(w.keyButton(3)->icon().isNull(), after == 0);
    ASSERT_TRUE(w.window->PendingChanges());
    ASSERT_TRUE(w.find<QToolButton>(QStringLiteral("ToolBtnSave"))->isEnabled());

    // One type for both levels.
    Tabs(w)->setCurrentIndex(1);
    // Level 2 of the key reports the type that was chosen on level 1.
    ASSERT_EQ(int(w.keypad().Keytype()), after);
    ASSERT_EQ(w.keyButton(3)->icon().isNull(), after == 0);
    // Open the menu again on level 2, so that its check marks are set anew for this level.
    RightClick(w.keyButton(3));
    ASSERT_EQ(shift->isChecked(), after == 1);
    ASSERT_EQ(toggle->isChecked(), after == 2);
    menu->hide();
}

INSTANTIATE_TEST_SUITE_P(TfrmMainView, KeyTypeMenuTest, ::testing::ValuesIn(KeyTypeMenuCases()),
                         test::CaseNameOf<KeyTypeMenuCase>);

// The order matters: the menu's check marks and its action both work on the selected key. Key 7 is
// a Toggle Level key and key 2 a normal one, so a menu opened before the selection moved would
// show no check mark and would change key 2.
TEST(TfrmMainViewTest, RightClickSelectsTheKeyBeforeTheMenu) {
    EditorWindow w;
    w.keypad().setKey(6);
    w.keypad().setKeytype(ktToggle);
    QTest::mouseClick(w.keyButton(2), Qt::LeftButton);

    RightClick(w.keyButton(7));
    auto* menu = w.find<QMenu>(QStringLiteral("popmenuKeyType"));
    ASSERT_TRUE(menu->isVisible());
    ASSERT_TRUE(w.keyButton(7)->isChecked());
    ASSERT_TRUE(!w.keyButton(2)->isChecked());
    ASSERT_EQ(Header(w), QStringLiteral("Macro for Key 7, Level 1"));
    ASSERT_TRUE(w.find<QAction>(QStringLiteral("ToggleKeyMenuItem"))->isChecked());

    w.find<QAction>(QStringLiteral("ShiftKeyMenuItem"))->trigger();
    menu->hide();
    ASSERT_EQ(int(w.keypad().Keytype()), int(ktShift));
    // Index 1 is key 2, which was selected before the right click. It must have kept its type and
    // its empty picture.
    w.keypad().setKey(1);
    ASSERT_EQ(int(w.keypad().Keytype()), int(ktNormal));
    ASSERT_TRUE(w.keyButton(2)->icon().isNull());
}

// Three changes in a row, two by clicks and one by a direct call, add a single star.
// ChangesPending(true) must therefore be harmless when the mark is already set.
TEST(TfrmMainViewTest, CaptionCarriesOneStar) {
    EditorWindow w;
    ASSERT_EQ(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - untitled.ckd"));
    auto* save = w.find<QToolButton>(QStringLiteral("ToolBtnSave"));
    ASSERT_TRUE(!save->isEnabled());

    QTest::mouseClick(w.pcKey(30), Qt::LeftButton);
    QTest::mouseClick(w.pcKey(31), Qt::LeftButton);
    w.window->ChangesPending(true);
    ASSERT_EQ(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - untitled.ckd*"));
    ASSERT_TRUE(save->isEnabled());

    // Clearing leaves the caption to the caller.
    w.window->ChangesPending(false);
    // The save button follows the mark in both directions, unlike the caption.
    ASSERT_TRUE(!save->isEnabled());
    ASSERT_TRUE(!w.window->PendingChanges());
    ASSERT_EQ(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - untitled.ckd*"));
}

// `key` and `text` make up the key event sent to the field. `storedName` is the name in the model
// afterwards, which is not the same as what the field shows.
struct NameFieldCase {
    const char* name;
    int key;
    QString text;
    bool marksChanged;
    QString storedName;
    bool gridGetsFocus;
};

// The field shows "Hi" before the key. The letter makes it "Hix", and that whole text is stored.
// The arrow and Enter edit nothing, so the model keeps its empty name even though the field still
// shows "Hi".
std::vector<NameFieldCase> NameFieldCases() {
    return {
        {"letter", int(Qt::Key_X), "x", true, "Hix", false},
        // Only edits are stored: a key that edits nothing changes nothing.
        {"arrow", int(Qt::Key_Left), "", false, "", false},
        {"Enter", int(Qt::Key_Return), "\r", false, "", true},
    };
}

class NameFieldTest : public ::testing::TestWithParam<NameFieldCase> {};

TEST_P(NameFieldTest, NameField) {
    int key = GetParam().key;
    QString text = GetParam().text;
    bool marksChanged = GetParam().marksChanged;
    QString storedName = GetParam().storedName;
    bool gridGetsFocus = GetParam().gridGetsFocus;

    EditorWindow w;
    auto* name = w.find<QLineEdit>(QStringLiteral("EditName"));
    name->setFocus();
    // For QLineEdit, setText() is not an edit by the user: it emits textChanged() but not
    // textEdited(). That puts text into the field without storing it, and leaves the cursor at the
    // end, where the letter goes.
    name->setText(QStringLiteral("Hi"));
    // The text is passed along with the key so that the event looks like one from a keyboard: "\r"
    // for Enter and nothing for an arrow.
    QTest::sendKeyEvent(QTest::Click, name, static_cast<Qt::Key>(key), text, Qt::NoModifier);

    ASSERT_EQ(w.window->PendingChanges(), marksChanged);
    ASSERT_EQ(QString::fromStdString(w.keypad().GetMacroName()), storedName);
    // Enter hands the focus over to the grid. The other keys leave it in the name field.
    ASSERT_EQ(w.grid()->hasFocus(), gridGetsFocus);
}

INSTANTIATE_TEST_SUITE_P(TfrmMainView, NameFieldTest, ::testing::ValuesIn(NameFieldCases()),
                         test::CaseNameOf<NameFieldCase>);

// 30 characters are typed, 26 letters and 4 digits. The first 25 are kept, up to "y", and the rest
// are dropped one by one without disturbing those already there.
TEST(TfrmMainViewTest, NameFieldHoldsTwentyFiveCharacters) {
    EditorWindow w;
    auto* name = w.find<QLineEdit>(QStringLiteral("EditName"));
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("abcdefghijklmnopqrstuvwxyz0123"));
    ASSERT_EQ(name->text(), QStringLiteral("abcdefghijklmnopqrstuvwxy"));
    ASSERT_EQ(w.keypad().GetMacroName(), std::string("abcdefghijklmnopqrstuvwxy"));

    // Each macro has its own name.
    QTest::mouseClick(w.keyButton(2), Qt::LeftButton);
    ASSERT_EQ(name->text(), QString());
    QTest::mouseClick(w.keyButton(1), Qt::LeftButton);
    ASSERT_EQ(name->text(), QStringLiteral("abcdefghijklmnopqrstuvwxy"));
}

// The limit of 25 characters holds for typing only. A longer name from a file must be neither cut
// when shown nor written back shorter, and it may still be edited down.
TEST(TfrmMainViewTest, LongNameFromAFileStaysWhole) {
    // 40 characters, two of them outside ASCII.
    const std::string longName = "Open the door of the big hall \xC3\xA9 -- n\xC3\xB8w!!";
    const QString shown = QString::fromStdString(longName);
    // Counted in UTF-16 units. The same name takes 42 bytes in UTF-8, as two of its characters
    // need two bytes each, so sizes of `longName` and `shown` must not be mixed.
    ASSERT_EQ(shown.size(), 40);
    test::TempFolder files;
    const std::string path =
        files.write("names.ckd", "[KEY0]\r\nLevel_1_Codes=61\r\nLevel_1_Name=" + longName + "\r\n");
    // Has to come before the window is made, as the window opens the file at once and must start
    // without pending changes.
    test::SaveWithImage(path);
    EditorWindow w(path);
    auto* name = w.find<QLineEdit>(QStringLiteral("EditName"));
    ASSERT_EQ(name->text(), shown);

    // Typing cannot make it longer; nothing was edited.
    name->setFocus();
    // Puts the cursor behind the last character with nothing selected. Typing over a selection
    // would replace it and so shorten the name.
    name->end(false);
    QTest::keyClicks(name, QStringLiteral("xyz"));
    ASSERT_EQ(name->text(), shown);
    ASSERT_TRUE(!w.window->PendingChanges());

    // Another key and back, a key pressed in the grid: still whole.
    QTest::mouseClick(w.keyButton(2), Qt::LeftButton);
    QTest::mouseClick(w.keyButton(1), Qt::LeftButton);
    QTest::keyClick(w.grid(), Qt::Key_Right);
    ASSERT_EQ(name->text(), shown);
    ASSERT_EQ(w.keypad().GetMacroName(), longName);

    // Deleting shortens it, and the shortened name is saved whole.
    name->setFocus();
    name->end(false);
    QTest::keyClick(name, Qt::Key_Backspace);
    // Taking off one byte equals taking off one character only because the name ends in "!". With
    // an accented letter at the end, this would cut a UTF-8 sequence in half. The 39 characters
    // left are still above 25 and must not be cut further.
    ASSERT_EQ(w.keypad().GetMacroName(), longName.substr(0, longName.size() - 1));
    ASSERT_TRUE(w.window->PendingChanges());
    // The button is enabled by the edit just made. The file is then read back as bytes, so the
    // UTF-8 form is checked too.
    QTest::mouseClick(w.find<QToolButton>(QStringLiteral("ToolBtnSave")), Qt::LeftButton);
    ASSERT_TRUE(!w.window->PendingChanges());
    ASSERT_TRUE(test::readBytes(path).find(
                    "Level_1_Name=" + longName.substr(0, longName.size() - 1) + "\r\n") !=
                std::string::npos);
}

// The name is 5 + 2 * 1024 * 1024 = 2097157 bytes long. The field gets the first 1000 characters
// and three dots, 1003 in all, so its text must never be taken for the name.
TEST(TfrmMainViewTest, ANameOfMegabytesIsShownInPart) {
    // Far longer than any name: the field shows its beginning and takes no
    // edits, which would cut it; the definition keeps it whole.
    const std::string huge = "Start" + std::string(2 * 1024 * 1024, 'm');
    test::TempFolder files;
    const std::string path = files.write("huge.ckd", "[KEY0]\r\nLevel_1_Name=" + huge +
                                                         "\r\n[KEY1]\r\nLevel_1_Name=short\r\n");
    test::SaveWithImage(path);
    EditorWindow w(path);
    auto* name = w.find<QLineEdit>(QStringLiteral("EditName"));
    ASSERT_EQ(name->text(), QString::fromStdString(huge.substr(0, 1000)) + QStringLiteral("..."));
    ASSERT_TRUE(name->isReadOnly());
    name->setFocus();
    // Tries both a deletion and an insertion. If either got through, the shortened text with its
    // dots would replace the real name.
    QTest::keyClick(name, Qt::Key_Backspace);
    QTest::keyClicks(name, QStringLiteral("x"));
    ASSERT_EQ(w.keypad().GetMacroName(), huge);
    ASSERT_TRUE(!w.window->PendingChanges());
    // The next key's name is an ordinary one again.
    QTest::mouseClick(w.keyButton(2), Qt::LeftButton);
    ASSERT_EQ(name->text(), QStringLiteral("short"));
    // Read-only belongs to the name on show, not to the field for good, so it has to be set anew
    // whenever another key is selected.
    ASSERT_TRUE(!name->isReadOnly());

    // Nothing was edited, so the save button is off. Setting the mark by hand enables it, and the
    // save must write the name from the model, not the part shown.
    w.window->ChangesPending(true);
    QTest::mouseClick(w.find<QToolButton>(QStringLiteral("ToolBtnSave")), Qt::LeftButton);
    ASSERT_TRUE(test::readBytes(path).find("Level_1_Name=" + huge + "\r\n") != std::string::npos);
}

// `edit` picks a branch of the switch in the test. `stored` is expected in the field and in the
// model alike.
struct EveryEditOfTheNameIsStoredCase {
    const char* name;
    int edit;
    QString stored;
};

// The last case pastes 22 characters behind the 5 of "Hello". There is room for 20: the comma, the
// space and 18 of the 20 digits.
std::vector<EveryEditOfTheNameIsStoredCase> EveryEditOfTheNameIsStoredCases() {
    return {
        // What the field's context menu and its shortcuts do.
        {"paste", 0, "Hello, world"},
        {"cut", 1, ""},
        {"paste, then undo", 2, "Hello"},
        {"paste past 25 characters", 3, "Hello, 123456789012345678"},
    };
}

class EveryEditOfTheNameIsStoredTest
    : public ::testing::TestWithParam<EveryEditOfTheNameIsStoredCase> {};

// Covers the ways of changing the text without typing a character. A name stored from key presses
// alone would miss them.
TEST_P(EveryEditOfTheNameIsStoredTest, EveryEditOfTheNameIsStored) {
    int edit = GetParam().edit;
    QString stored = GetParam().stored;

    EditorWindow w;
    auto* name = w.find<QLineEdit>(QStringLiteral("EditName"));
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Hello"));
    // Typing "Hello" has set the mark. Clear it, so that the check below speaks for the edit under
    // test.
    w.window->ChangesPending(false);
    switch (edit) {
    case 0:
        QApplication::clipboard()->setText(QStringLiteral(", world"));
        name->paste();
        break;
    case 1:
        name->selectAll();
        name->cut();
        break;
    // The undo brings the text back to "Hello", yet the mark is expected: it tells that edits were
    // made, not that the name differs from before.
    case 2:
        QApplication::clipboard()->setText(QStringLiteral(", world"));
        name->paste();
        name->undo();
        break;
    case 3:
        QApplication::clipboard()->setText(QStringLiteral(", 12345678901234567890"));
        name->paste();
        break;
    }
    ASSERT_EQ(name->text(), stored);
    ASSERT_EQ(QString::fromStdString(w.keypad().GetMacroName()), stored);
    ASSERT_TRUE(w.window->PendingChanges());

    // Kept when another key is shown and this one again.
    QTest::mouseClick(w.keyButton(3), Qt::LeftButton);
    QTest::mouseClick(w.keyButton(1), Qt::LeftButton);
    ASSERT_EQ(name->text(), stored);
}

INSTANTIATE_TEST_SUITE_P(TfrmMainView, EveryEditOfTheNameIsStoredTest,
                         ::testing::ValuesIn(EveryEditOfTheNameIsStoredCases()),
                         test::CaseNameOf<EveryEditOfTheNameIsStoredCase>);

// The press of Enter moves the focus while the key is still down, so the rest of the hold arrives
// at the grid, where Enter types code 13. Those repeats must be swallowed until the key is let go
// or another key is pressed.
TEST(TfrmMainViewTest, HeldEnterFromTheNameFieldTypesNothing) {
    EditorWindow w;
    auto* name = w.find<QLineEdit>(QStringLiteral("EditName"));
    name->setFocus();
    QTest::keyPress(name, Qt::Key_Return);
    ASSERT_TRUE(w.grid()->hasFocus());
    // The key's repeats now reach the grid, as the window system sends them.
    for (int i = 0; i < 15; ++i) {
        // A held key comes as pairs of release and press, both flagged as repeats by the last
        // argument. A flagged release must not count as letting go, or the very next press would
        // type a code.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                          true);
        QApplication::sendEvent(w.grid(), &release);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                        true);
        QApplication::sendEvent(w.grid(), &press);
    }
    // This release has no repeat flag, so it is the real end of the hold.
    QTest::keyRelease(w.grid(), Qt::Key_Return);
    ASSERT_TRUE(w.codes().empty());
    ASSERT_TRUE(!w.window->PendingChanges());

    // A fresh Enter in the grid types a carriage return, and so do its repeats.
    QTest::keyPress(w.grid(), Qt::Key_Return);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    // sendEvent() handles the event at once and does not take it over, so an event on the stack is
    // fine and can be sent again below.
    QApplication::sendEvent(w.grid(), &repeat);
    QTest::keyRelease(w.grid(), Qt::Key_Return);
    ASSERT_EQ(w.codes(), (std::vector<int>{13, 13}));

    // Another key pressed while Enter is held ends the hold.
    name->setFocus();
    QTest::keyPress(name, Qt::Key_Return);
    // Clicking A types its code and ends the hold. The repeat that follows is then an ordinary
    // Enter in the grid, which adds the last 13 after 'a'.
    QTest::keyClick(w.grid(), Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(w.grid(), &repeat);
    ASSERT_EQ(w.codes(), (std::vector<int>{13, 13, 'a', 13}));
}

// The setting belongs to one key on one level: ticking it for key 1, level 1 leaves key 2 and
// level 2 of key 1 without it.
TEST(TfrmMainViewTest, AutoRepeatBox) {
    EditorWindow w;
    auto* box = w.find<QCheckBox>(QStringLiteral("chkboxAutoRepeat"));
    // A check box reacts only over its indicator and label, so the click goes near the left edge.
    // The middle of a wide box could miss both.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    ASSERT_TRUE(w.keypad().CanAutoRepeat());
    ASSERT_TRUE(w.window->PendingChanges());
    ASSERT_TRUE(w.grid()->hasFocus());

    // Refreshing shows the model's value without marking anything.
    w.window->ChangesPending(false);
    // These moves set the box by program. Only a click by the user may mark a change, or just
    // looking at another key would do so.
    QTest::mouseClick(w.keyButton(2), Qt::LeftButton);
    ASSERT_TRUE(!box->isChecked());
    QTest::mouseClick(w.keyButton(1), Qt::LeftButton);
    ASSERT_TRUE(box->isChecked());
    Tabs(w)->setCurrentIndex(1);
    ASSERT_TRUE(!box->isChecked());
    ASSERT_TRUE(!w.window->PendingChanges());
}

// The label counts down from 100 bytes and the gauge counts up. The three codes take 1 + 3 + 2 = 6
// bytes, so they show 94 and 6.
TEST(TfrmMainViewTest, HeaderShowsBytesAvailable) {
    EditorWindow w;
    auto* bytes = w.find<QLabel>(QStringLiteral("lblBytesUsed"));
    auto* gauge = w.find<QProgressBar>(QStringLiteral("Gauge1"));
    ASSERT_EQ(bytes->text(), QStringLiteral("100"));
    ASSERT_EQ(gauge->value(), 0);

    w.append(1, 'a');
    w.append(1, 0x1019); // a delay: 3 bytes
    w.append(1, 0x4009); // LED 1 on: 2 bytes
    ASSERT_EQ(bytes->text(), QStringLiteral("94"));
    ASSERT_EQ(gauge->value(), 6);
    // The cursor counts codes, not bytes: it stands at 3 after three codes that take six bytes.
    // The cell under it holds a blank, not an empty text.
    ASSERT_EQ(w.cursorIndex(), 3);
    ASSERT_EQ(w.cell(0), QStringLiteral("a"));
    ASSERT_EQ(w.cell(1), QStringLiteral("Dly 100"));
    ASSERT_EQ(w.cell(2), QStringLiteral("Led1 On"));
    ASSERT_EQ(w.cell(3), QStringLiteral(" "));
}

// The grid has 16 rows of 7 cells, 112 in all, and row 15, column 6 is the last. The test tries to
// reach it by Right, Down, Tab and the mouse. For the keys it asks only that the cell is not
// reached, not where the cursor goes instead.
TEST(TfrmMainViewTest, LastGridCellIsNeverSelectable) {
    EditorWindow w;
    QTableWidget* grid = w.grid();
    grid->setCurrentCell(15, 5);
    QTest::keyClick(grid, Qt::Key_Right);
    ASSERT_FALSE((grid->currentRow() == 15 && grid->currentColumn() == 6));

    grid->setCurrentCell(14, 6);
    QTest::keyClick(grid, Qt::Key_Down);
    ASSERT_FALSE((grid->currentRow() == 15 && grid->currentColumn() == 6));

    grid->setCurrentCell(15, 5);
    QTest::keyClick(grid, Qt::Key_Tab);
    ASSERT_FALSE((grid->currentRow() == 15 && grid->currentColumn() == 6));

    grid->setCurrentCell(15, 4);
    // The cell must be in view before its rectangle is taken, or the click would land outside the
    // visible part.
    grid->scrollToBottom();
    const QRect last = grid->visualItemRect(grid->item(15, 6));
    // visualItemRect() gives viewport coordinates, so the click goes to the viewport and not to
    // the grid itself.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, last.center());
    ASSERT_EQ(grid->currentRow(), 15);
    ASSERT_EQ(grid->currentColumn(), 4);
    ASSERT_TRUE(!grid->item(15, 6)->isSelected());

    // Tab moves between the other cells.
    grid->setCurrentCell(0, 0);
    QTest::keyClick(grid, Qt::Key_Tab);
    ASSERT_EQ(grid->currentColumn(), 1);
    // Tab only moves the cursor. It must not be typed into the macro.
    ASSERT_TRUE(w.codes().empty());
}

// 100 one-byte codes use up all the bytes, while the grid has 112 cells. The last 12 stay empty,
// and cell 100 lacks the blank that follows a shorter macro, although the cursor index is 100.
TEST(TfrmMainViewTest, CellsPastOneHundredStayEmpty) {
    EditorWindow w;
    w.append(100, 'z');
    for (bool hex : {false, true}) {
        w.keypad().bViewInHex = hex;
        // Setting bViewInHex does not redraw anything, so the cells have to be filled again before
        // they are read.
        w.window->CopyDataToScreen(100);
        ASSERT_EQ(w.cell(99), hex ? QStringLiteral("0x7A") : QStringLiteral("z"));
        for (int i = 100; i < 112; ++i)
            ASSERT_EQ(w.cell(i), QString());
    }
    ASSERT_EQ(w.cursorIndex(), 100);
    ASSERT_EQ(w.find<QLabel>(QStringLiteral("lblBytesUsed"))->text(), QStringLiteral("0"));
}

// The two view items exclude each other, and the cells change at once when one is triggered. 'A'
// turns into 0x41 without any change to the macro.
TEST(TfrmMainViewTest, GridMenuSwitchesTheView) {
    EditorWindow w;
    w.append(1, 'A');
    auto* menu = w.find<QMenu>(QStringLiteral("popmenuClearMacro"));
    auto* ascii = w.find<QAction>(QStringLiteral("menuitemViewKeysAsText"));
    auto* hex = w.find<QAction>(QStringLiteral("menuitemViewKeysAsHex"));
    ASSERT_EQ(w.find<QAction>(QStringLiteral("menuitemEraseMacro"))->text(),
              QStringLiteral("Erase all codes for this macro"));

    // The click goes to the viewport, which is the part of a table that receives the mouse.
    RightClick(w.grid()->viewport(), QPoint(100, 10));
    ASSERT_TRUE(menu->isVisible());
    ASSERT_TRUE(ascii->isChecked());
    ASSERT_TRUE(!hex->isChecked());
    hex->trigger();
    menu->hide();
    ASSERT_TRUE(w.keypad().bViewInHex);
    ASSERT_EQ(w.cell(0), QStringLiteral("0x41"));
    ASSERT_EQ(w.cell(1), QStringLiteral(" "));
    // The right button does not move the cursor.
    ASSERT_EQ(w.cursorIndex(), 1);

    // Open the menu again, as the check marks are looked at while it is on screen.
    RightClick(w.grid()->viewport(), QPoint(100, 10));
    ASSERT_TRUE(!ascii->isChecked());
    ASSERT_TRUE(hex->isChecked());
    menu->hide();

    // The view stays after loading another definition.
    const std::string path = WriteDefinition(w.home, "pad.ckd");
    // The first code of the loaded key 1 is 61, shown as 0x61. The view is a setting of the
    // keypad, so loading must replace the codes without resetting it.
    ASSERT_TRUE(w.window->Files().LoadDefinitionFile(path).ok());
    ASSERT_EQ(w.cell(0), QStringLiteral("0x61"));

    ascii->trigger();
    ASSERT_FALSE(w.keypad().bViewInHex);
    ASSERT_EQ(w.cell(0), QStringLiteral("a"));
}

// After a click on a key the grid takes the focus back from the name field, so that what is typed
// next goes into the macro and not into the name.
TEST(TfrmMainViewTest, GridHasTheFocus) {
    EditorWindow w;
    ASSERT_TRUE(w.grid()->hasFocus());
    auto* name = w.find<QLineEdit>(QStringLiteral("EditName"));
    name->setFocus();
    ASSERT_TRUE(!w.grid()->hasFocus());
    QTest::mouseClick(w.keyButton(4), Qt::LeftButton);
    ASSERT_TRUE(w.grid()->hasFocus());
}

// `caption`, `layout` and `error` are what the window shows after the start. `hexParam` has two
// uses: it asks for an image to be written beside the definition, and it expects the path of that
// image in HexFileParam().
struct StartCase {
    const char* name;
    QString file; // written into the folder before the start
    QString content;
    QString argument; // file name given to the start; empty for none
    QString caption;
    int layout;
    bool hexParam;
    bool error;
};

// Only a start without an argument is called untitled.ckd. A file that is missing or cannot be
// read leaves the bare program name, but a missing file gives no error while a bad section gives
// one.
std::vector<StartCase> StartCases() {
    return {
        {"no argument", "", "", "", "KeywrightTarvo - untitled.ckd", 24, false, false},
        {"definition", "pad.ckd", kViewTestDefinition, "pad.ckd", "KeywrightTarvo - pad.ckd", 48,
         true, false},
        {"missing file", "", "", "none.ckd", "KeywrightTarvo", 24, false, false},
        {"bad section", "bad.ckd", "[KEYX]\r\nKeyType=1\r\n", "bad.ckd", "KeywrightTarvo", 24,
         false, true},
    };
}

class StartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartTest, Start) {
    QString file = GetParam().file;
    QString content = GetParam().content;
    QString argument = GetParam().argument;
    QString caption = GetParam().caption;
    int layout = GetParam().layout;
    bool hexParam = GetParam().hexParam;
    bool error = GetParam().error;

    // Declared before the window so that it is destroyed after it: the folder must be there for as
    // long as the window may use its files.
    test::TempFolder files;
    if (!file.isEmpty())
        files.write(file.toStdString(), content.toStdString());
    // For the missing file this is a full path to a file that was not written, which is a
    // different case from the empty path of a start without an argument.
    const std::string path = argument.isEmpty() ? "" : files.file(argument.toStdString());
    // With its image beside it, a definition opens unchanged.
    if (hexParam)
        test::SaveWithImage(path);
    EditorWindow w(path);

    ASSERT_EQ(w.window->windowTitle(), caption);
    ASSERT_EQ(w.window->GuiKeyLayout(), layout);
    ASSERT_TRUE(!w.window->PendingChanges());
    ASSERT_TRUE(!w.find<QToolButton>(QStringLiteral("ToolBtnSave"))->isEnabled());
    ASSERT_EQ(w.window->HexFileParam(), hexParam ? files.file("pad.hex") : "");
    ASSERT_EQ(w.errors().size(), error ? 1 : 0);
    if (error) {
        // The message has to name the section that could not be read.
        ASSERT_TRUE(w.errors().first().contains(QStringLiteral("[KEYX]")));
    }
    // The settings folders exist.
    ASSERT_TRUE(QFileInfo(QString::fromStdString(w.window->DirString() + "/Macro_Files")).isDir());
    ASSERT_TRUE(
        QFileInfo(QString::fromStdString(w.window->DirString() + "/Keycap_Labels")).isDir());
}

INSTANTIATE_TEST_SUITE_P(TfrmMainView, StartTest, ::testing::ValuesIn(StartCases()),
                         test::CaseNameOf<StartCase>);

// Key, level and mark are all moved away from their starting values first. Otherwise the checks
// after loading would pass even if loading reset nothing.
TEST(TfrmMainViewTest, LoadingResetsTheSelection) {
    EditorWindow w;
    QTest::mouseClick(w.keyButton(5), Qt::LeftButton);
    Tabs(w)->setCurrentIndex(1);
    w.window->ChangesPending(true);

    const std::string path = WriteDefinition(w.home, "pad.ckd");
    // Called directly on the file part of the window, with a change still pending. Loading drops
    // the mark and the star together.
    ASSERT_TRUE(w.window->Files().LoadDefinitionFile(path).ok());

    ASSERT_EQ(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - pad.ckd"));
    ASSERT_EQ(w.window->SavePath(), path);
    ASSERT_EQ(w.window->GuiKeyLayout(), 48);
    ASSERT_TRUE(w.find<QToolButton>(QStringLiteral("spbtn48Keys"))->isChecked());
    ASSERT_EQ(Tabs(w)->currentIndex(), 0);
    ASSERT_EQ(Background(w), kSkyBlue);
    ASSERT_TRUE(w.keyButton(1)->isChecked());
    ASSERT_EQ(Header(w), QStringLiteral("Macro for Key 1, Level 1"));
    ASSERT_EQ(w.cell(0), QStringLiteral("a"));
    ASSERT_EQ(w.cell(1), QStringLiteral("b"));
    // "6162" holds two codes, 0x61 and 0x62, so the cursor stands behind them at index 2.
    ASSERT_EQ(w.cursorIndex(), 2);
    ASSERT_EQ(w.find<QLineEdit>(QStringLiteral("EditName"))->text(), QStringLiteral("Hello"));
    ASSERT_TRUE(w.find<QCheckBox>(QStringLiteral("chkboxAutoRepeat"))->isChecked());
    ASSERT_TRUE(!w.window->PendingChanges());
    // [KEY2] makes key 3 a Shift Level key, which has a picture. Key 2 has no section in the file
    // and stays a normal key without one.
    ASSERT_TRUE(!w.keyButton(3)->icon().isNull());
    ASSERT_TRUE(w.keyButton(2)->icon().isNull());
}

} // namespace

} // namespace tarvo::editor
