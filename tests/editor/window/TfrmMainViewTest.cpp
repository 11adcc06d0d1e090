// The main window's view of keys, levels and macros: key layouts, selection,
// key types, the header, the grid and the pending-changes mark.
#include "EditorWindowFixture.h"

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

using tarvo::test::EditorWindow;

namespace tarvo::editor {

namespace {

const QColor kSkyBlue(166, 202, 240);
const QColor kGray(128, 128, 128);

// A definition in the 48-key layout: key 1 level 1 holds "ab" and is named
// "Hello", key 3 is a Shift Level key.
const char kDefinition[] = "[GLOBAL_PARAMETERS]\r\n"
                           "Number_Of_Keys=48\r\n"
                           "[KEY0]\r\n"
                           "KeyType=0\r\n"
                           "L1_AutoRepeat=1\r\n"
                           "Level_1_Codes=6162\r\n"
                           "Level_1_Name=Hello\r\n"
                           "[KEY2]\r\n"
                           "KeyType=1\r\n";

std::string WriteDefinition(const test::TempFolder& folder, const char* name,
                            const char* content = kDefinition) {
    return folder.write(name, content);
}

QColor Background(const EditorWindow& w) {
    return w.find<QFrame>(QStringLiteral("KeyPanel2"))->palette().color(QPalette::Window);
}

QString Header(const EditorWindow& w) {
    return w.find<QLabel>(QStringLiteral("lblMacroHeader"))->text();
}

QTabBar* Tabs(const EditorWindow& w) {
    return w.find<QTabBar>(QStringLiteral("TabControlLevel"));
}

// Presses the right mouse button on `widget` and lets it go.
void RightClick(QWidget* widget, QPoint pos = QPoint()) {
    QTest::mouseClick(widget, Qt::RightButton, {}, pos);
}

} // namespace

class TfrmMainViewTest : public QObject {
    Q_OBJECT

  private slots:
    void keyButtonsNameTheirKeys_data();
    void keyButtonsNameTheirKeys();
    void layoutButtonsPlaceTheKeypad_data();
    void layoutButtonsPlaceTheKeypad();
    void layoutSwitchKeepsUpperKeysAndMarksNothing();
    void levelAndKeyAreIndependent();
    void keyTypeMenu_data();
    void keyTypeMenu();
    void rightClickSelectsTheKeyBeforeTheMenu();
    void captionCarriesOneStar();
    void nameField_data();
    void nameField();
    void nameFieldHoldsTwentyFiveCharacters();
    void longNameFromAFileStaysWhole();
    void aNameOfMegabytesIsShownInPart();
    void everyEditOfTheNameIsStored_data();
    void everyEditOfTheNameIsStored();
    void heldEnterFromTheNameFieldTypesNothing();
    void autoRepeatBox();
    void headerShowsBytesAvailable();
    void lastGridCellIsNeverSelectable();
    void cellsPastOneHundredStayEmpty();
    void gridMenuSwitchesTheView();
    void gridHasTheFocus();
    void start_data();
    void start();
    void loadingResetsTheSelection();
};

void TfrmMainViewTest::keyButtonsNameTheirKeys_data() {
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("keyIndex");
    QTest::addColumn<QString>("header");

    QTest::newRow("24 top left") << 24 << 1 << 0 << "Macro for Key 1, Level 1";
    QTest::newRow("24 second row") << 24 << 9 << 4 << "Macro for Key 5, Level 1";
    QTest::newRow("24 bottom right") << 24 << 44 << 23 << "Macro for Key 24, Level 1";
    QTest::newRow("48 fifth of first row") << 48 << 5 << 4 << "Macro for Key 5, Level 1";
    QTest::newRow("48 second row") << 48 << 9 << 8 << "Macro for Key 9, Level 1";
    QTest::newRow("48 bottom right") << 48 << 48 << 47 << "Macro for Key 48, Level 1";
}

void TfrmMainViewTest::keyButtonsNameTheirKeys() {
    QFETCH(int, layout);
    QFETCH(int, button);
    QFETCH(int, keyIndex);
    QFETCH(QString, header);

    EditorWindow w;
    w.window->ChangeGuiLayout(layout);
    QToolButton* key = w.keyButton(button);
    QCOMPARE(key->property("tag").toInt(), keyIndex);
    QTest::mouseClick(key, Qt::LeftButton);
    QCOMPARE(int(w.keypad().Key()), keyIndex);
    QCOMPARE(Header(w), header);
    QVERIFY(key->isChecked());
    QVERIFY(!w.keyButton(1)->isChecked() || button == 1);
}

void TfrmMainViewTest::layoutButtonsPlaceTheKeypad_data() {
    QTest::addColumn<QString>("layoutButton");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("upperLeds");

    QTest::newRow("48") << "spbtn48Keys" << 48 << 9 << 246 << true;
    QTest::newRow("24") << "spbtn24Keys" << 24 << 69 << 124 << false;
}

void TfrmMainViewTest::layoutButtonsPlaceTheKeypad() {
    QFETCH(QString, layoutButton);
    QFETCH(int, layout);
    QFETCH(int, left);
    QFETCH(int, width);
    QFETCH(bool, upperLeds);

    EditorWindow w;
    w.window->ChangeGuiLayout(layout == 48 ? 24 : 48);
    auto* button = w.find<QToolButton>(layoutButton);
    QTest::mouseClick(button, Qt::LeftButton);

    QCOMPARE(w.window->GuiKeyLayout(), layout);
    QVERIFY(button->isChecked());
    QVERIFY(!w.find<QToolButton>(layout == 48 ? "spbtn24Keys" : "spbtn48Keys")->isChecked());
    const auto* panel = w.find<QFrame>(QStringLiteral("KeyPanel2"));
    QCOMPARE(panel->x(), left);
    QCOMPARE(panel->width(), width);
    // Button 5 lies in the fifth column, clipped away in the 24-key layout.
    QCOMPARE(w.keyButton(5)->geometry().right() < panel->width(), layout == 48);
    QCOMPARE(w.keyButton(4)->geometry().right() < panel->width(), true);
    QVERIFY(w.find<QToolButton>(QStringLiteral("btnLED1"))->isEnabled());
    QCOMPARE(w.find<QToolButton>(QStringLiteral("btnLED2"))->isEnabled(), upperLeds);
    QCOMPARE(w.find<QToolButton>(QStringLiteral("btnLED3"))->isEnabled(), upperLeds);
    QVERIFY(w.keyButton(1)->isChecked());
}

void TfrmMainViewTest::layoutSwitchKeepsUpperKeysAndMarksNothing() {
    EditorWindow w;
    w.window->ChangeGuiLayout(48);
    QTest::mouseClick(w.keyButton(48), Qt::LeftButton);
    w.append(2, 'x');
    w.window->ChangesPending(false);
    w.window->SetCaption("KeywrightTarvo - pad.ckd");
    Tabs(w)->setCurrentIndex(1);

    QTest::mouseClick(w.find<QToolButton>(QStringLiteral("spbtn24Keys")), Qt::LeftButton);
    // Back to key 1 on level 1.
    QCOMPARE(Tabs(w)->currentIndex(), 0);
    QCOMPARE(Header(w), QStringLiteral("Macro for Key 1, Level 1"));
    QVERIFY(w.keyButton(1)->isChecked());
    QCOMPARE(Background(w), kSkyBlue);

    QTest::mouseClick(w.find<QToolButton>(QStringLiteral("spbtn48Keys")), Qt::LeftButton);
    QTest::mouseClick(w.keyButton(48), Qt::LeftButton);
    QCOMPARE(w.codes(), (std::vector<int>{'x', 'x'}));
    QVERIFY(!w.window->PendingChanges());
    QVERIFY(!w.find<QToolButton>(QStringLiteral("ToolBtnSave"))->isEnabled());
    QCOMPARE(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - pad.ckd"));
}

void TfrmMainViewTest::levelAndKeyAreIndependent() {
    EditorWindow w;
    QTest::mouseClick(w.keyButton(3), Qt::LeftButton);
    QCOMPARE(Background(w), kSkyBlue);

    Tabs(w)->setCurrentIndex(1);
    QCOMPARE(Header(w), QStringLiteral("Macro for Key 3, Level 2"));
    QCOMPARE(int(w.keypad().Level()), 1);
    QCOMPARE(Background(w), kGray);
    QVERIFY(w.keyButton(3)->isChecked());

    QTest::mouseClick(w.keyButton(5), Qt::LeftButton);
    QCOMPARE(Header(w), QStringLiteral("Macro for Key 5, Level 2"));
    QCOMPARE(Tabs(w)->currentIndex(), 1);
    QCOMPARE(Background(w), kGray);

    Tabs(w)->setCurrentIndex(0);
    QCOMPARE(Header(w), QStringLiteral("Macro for Key 5, Level 1"));
    QCOMPARE(Background(w), kSkyBlue);
}

void TfrmMainViewTest::keyTypeMenu_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("after");

    QTest::newRow("normal, choose Shift Level") << 0 << "ShiftKeyMenuItem" << 1;
    QTest::newRow("normal, choose Toggle Level") << 0 << "ToggleKeyMenuItem" << 2;
    QTest::newRow("Shift Level, choose it again") << 1 << "ShiftKeyMenuItem" << 0;
    QTest::newRow("Shift Level, choose Toggle Level") << 1 << "ToggleKeyMenuItem" << 2;
    QTest::newRow("Toggle Level, choose it again") << 2 << "ToggleKeyMenuItem" << 0;
    QTest::newRow("Toggle Level, choose Shift Level") << 2 << "ShiftKeyMenuItem" << 1;
}

void TfrmMainViewTest::keyTypeMenu() {
    QFETCH(int, before);
    QFETCH(QString, item);
    QFETCH(int, after);

    EditorWindow w;
    w.keypad().setKey(2);
    w.keypad().setKeytype(static_cast<TKeyType>(before));
    w.window->RefreshKeyPictures();
    QTest::mouseClick(w.keyButton(1), Qt::LeftButton);
    QCOMPARE(w.keyButton(3)->icon().isNull(), before == 0);

    RightClick(w.keyButton(3));
    auto* menu = w.find<QMenu>(QStringLiteral("popmenuKeyType"));
    auto* shift = w.find<QAction>(QStringLiteral("ShiftKeyMenuItem"));
    auto* toggle = w.find<QAction>(QStringLiteral("ToggleKeyMenuItem"));
    QVERIFY(menu->isVisible());
    QCOMPARE(shift->isChecked(), before == 1);
    QCOMPARE(toggle->isChecked(), before == 2);

    w.find<QAction>(item)->trigger();
    menu->hide();
    QCOMPARE(int(w.keypad().Keytype()), after);
    QCOMPARE(shift->isChecked(), after == 1);
    QCOMPARE(toggle->isChecked(), after == 2);
    QCOMPARE(w.keyButton(3)->icon().isNull(), after == 0);
    QVERIFY(w.window->PendingChanges());
    QVERIFY(w.find<QToolButton>(QStringLiteral("ToolBtnSave"))->isEnabled());

    // One type for both levels.
    Tabs(w)->setCurrentIndex(1);
    QCOMPARE(int(w.keypad().Keytype()), after);
    QCOMPARE(w.keyButton(3)->icon().isNull(), after == 0);
    RightClick(w.keyButton(3));
    QCOMPARE(shift->isChecked(), after == 1);
    QCOMPARE(toggle->isChecked(), after == 2);
    menu->hide();
}

void TfrmMainViewTest::rightClickSelectsTheKeyBeforeTheMenu() {
    EditorWindow w;
    w.keypad().setKey(6);
    w.keypad().setKeytype(ktToggle);
    QTest::mouseClick(w.keyButton(2), Qt::LeftButton);

    RightClick(w.keyButton(7));
    auto* menu = w.find<QMenu>(QStringLiteral("popmenuKeyType"));
    QVERIFY(menu->isVisible());
    QVERIFY(w.keyButton(7)->isChecked());
    QVERIFY(!w.keyButton(2)->isChecked());
    QCOMPARE(Header(w), QStringLiteral("Macro for Key 7, Level 1"));
    QVERIFY(w.find<QAction>(QStringLiteral("ToggleKeyMenuItem"))->isChecked());

    w.find<QAction>(QStringLiteral("ShiftKeyMenuItem"))->trigger();
    menu->hide();
    QCOMPARE(int(w.keypad().Keytype()), int(ktShift));
    w.keypad().setKey(1);
    QCOMPARE(int(w.keypad().Keytype()), int(ktNormal));
    QVERIFY(w.keyButton(2)->icon().isNull());
}

void TfrmMainViewTest::captionCarriesOneStar() {
    EditorWindow w;
    QCOMPARE(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - untitled.ckd"));
    auto* save = w.find<QToolButton>(QStringLiteral("ToolBtnSave"));
    QVERIFY(!save->isEnabled());

    QTest::mouseClick(w.pcKey(30), Qt::LeftButton);
    QTest::mouseClick(w.pcKey(31), Qt::LeftButton);
    w.window->ChangesPending(true);
    QCOMPARE(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - untitled.ckd*"));
    QVERIFY(save->isEnabled());

    // Clearing leaves the caption to the caller.
    w.window->ChangesPending(false);
    QVERIFY(!save->isEnabled());
    QVERIFY(!w.window->PendingChanges());
    QCOMPARE(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - untitled.ckd*"));
}

void TfrmMainViewTest::nameField_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("marksChanged");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<bool>("gridGetsFocus");

    QTest::newRow("letter") << int(Qt::Key_X) << "x" << true << "Hix" << false;
    // Only edits are stored: a key that edits nothing changes nothing.
    QTest::newRow("arrow") << int(Qt::Key_Left) << "" << false << "" << false;
    QTest::newRow("Enter") << int(Qt::Key_Return) << "\r" << false << "" << true;
}

void TfrmMainViewTest::nameField() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, marksChanged);
    QFETCH(QString, storedName);
    QFETCH(bool, gridGetsFocus);

    EditorWindow w;
    auto* name = w.find<QLineEdit>(QStringLiteral("EditName"));
    name->setFocus();
    name->setText(QStringLiteral("Hi"));
    QTest::sendKeyEvent(QTest::Click, name, static_cast<Qt::Key>(key), text, Qt::NoModifier);

    QCOMPARE(w.window->PendingChanges(), marksChanged);
    QCOMPARE(QString::fromStdString(w.keypad().GetMacroName()), storedName);
    QCOMPARE(w.grid()->hasFocus(), gridGetsFocus);
}

void TfrmMainViewTest::nameFieldHoldsTwentyFiveCharacters() {
    EditorWindow w;
    auto* name = w.find<QLineEdit>(QStringLiteral("EditName"));
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("abcdefghijklmnopqrstuvwxyz0123"));
    QCOMPARE(name->text(), QStringLiteral("abcdefghijklmnopqrstuvwxy"));
    QCOMPARE(w.keypad().GetMacroName(), std::string("abcdefghijklmnopqrstuvwxy"));

    // Each macro has its own name.
    QTest::mouseClick(w.keyButton(2), Qt::LeftButton);
    QCOMPARE(name->text(), QString());
    QTest::mouseClick(w.keyButton(1), Qt::LeftButton);
    QCOMPARE(name->text(), QStringLiteral("abcdefghijklmnopqrstuvwxy"));
}

void TfrmMainViewTest::longNameFromAFileStaysWhole() {
    // 40 characters, two of them outside ASCII.
    const std::string longName = "Open the door of the big hall \xC3\xA9 -- n\xC3\xB8w!!";
    const QString shown = QString::fromStdString(longName);
    QCOMPARE(shown.size(), 40);
    test::TempFolder files;
    const std::string path =
        files.write("names.ckd", "[KEY0]\r\nLevel_1_Codes=61\r\nLevel_1_Name=" + longName + "\r\n");
    EditorWindow w(path);
    auto* name = w.find<QLineEdit>(QStringLiteral("EditName"));
    QCOMPARE(name->text(), shown);

    // Typing cannot make it longer; nothing was edited.
    name->setFocus();
    name->end(false);
    QTest::keyClicks(name, QStringLiteral("xyz"));
    QCOMPARE(name->text(), shown);
    QVERIFY(!w.window->PendingChanges());

    // Another key and back, a key pressed in the grid: still whole.
    QTest::mouseClick(w.keyButton(2), Qt::LeftButton);
    QTest::mouseClick(w.keyButton(1), Qt::LeftButton);
    QTest::keyClick(w.grid(), Qt::Key_Right);
    QCOMPARE(name->text(), shown);
    QCOMPARE(w.keypad().GetMacroName(), longName);

    // Deleting shortens it, and the shortened name is saved whole.
    name->setFocus();
    name->end(false);
    QTest::keyClick(name, Qt::Key_Backspace);
    QCOMPARE(w.keypad().GetMacroName(), longName.substr(0, longName.size() - 1));
    QVERIFY(w.window->PendingChanges());
    QTest::mouseClick(w.find<QToolButton>(QStringLiteral("ToolBtnSave")), Qt::LeftButton);
    QVERIFY(!w.window->PendingChanges());
    QVERIFY(test::readBytes(path).find("Level_1_Name=" + longName.substr(0, longName.size() - 1) +
                                       "\r\n") != std::string::npos);
}

void TfrmMainViewTest::aNameOfMegabytesIsShownInPart() {
    // Far longer than any name: the field shows its beginning and takes no
    // edits, which would cut it; the definition keeps it whole.
    const std::string huge = "Start" + std::string(2 * 1024 * 1024, 'm');
    test::TempFolder files;
    const std::string path = files.write("huge.ckd", "[KEY0]\r\nLevel_1_Name=" + huge +
                                                         "\r\n[KEY1]\r\nLevel_1_Name=short\r\n");
    EditorWindow w(path);
    auto* name = w.find<QLineEdit>(QStringLiteral("EditName"));
    QCOMPARE(name->text(), QString::fromStdString(huge.substr(0, 1000)) + QStringLiteral("..."));
    QVERIFY(name->isReadOnly());
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Backspace);
    QTest::keyClicks(name, QStringLiteral("x"));
    QCOMPARE(w.keypad().GetMacroName(), huge);
    QVERIFY(!w.window->PendingChanges());
    // The next key's name is an ordinary one again.
    QTest::mouseClick(w.keyButton(2), Qt::LeftButton);
    QCOMPARE(name->text(), QStringLiteral("short"));
    QVERIFY(!name->isReadOnly());

    w.window->ChangesPending(true);
    QTest::mouseClick(w.find<QToolButton>(QStringLiteral("ToolBtnSave")), Qt::LeftButton);
    QVERIFY(test::readBytes(path).find("Level_1_Name=" + huge + "\r\n") != std::string::npos);
}

void TfrmMainViewTest::everyEditOfTheNameIsStored_data() {
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("stored");

    // What the field's context menu and its shortcuts do.
    QTest::newRow("paste") << 0 << "Hello, world";
    QTest::newRow("cut") << 1 << "";
    QTest::newRow("paste, then undo") << 2 << "Hello";
    QTest::newRow("paste past 25 characters") << 3 << "Hello, 123456789012345678";
}

void TfrmMainViewTest::everyEditOfTheNameIsStored() {
    QFETCH(int, edit);
    QFETCH(QString, stored);

    EditorWindow w;
    auto* name = w.find<QLineEdit>(QStringLiteral("EditName"));
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Hello"));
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
    QCOMPARE(name->text(), stored);
    QCOMPARE(QString::fromStdString(w.keypad().GetMacroName()), stored);
    QVERIFY(w.window->PendingChanges());

    // Kept when another key is shown and this one again.
    QTest::mouseClick(w.keyButton(3), Qt::LeftButton);
    QTest::mouseClick(w.keyButton(1), Qt::LeftButton);
    QCOMPARE(name->text(), stored);
}

void TfrmMainViewTest::heldEnterFromTheNameFieldTypesNothing() {
    EditorWindow w;
    auto* name = w.find<QLineEdit>(QStringLiteral("EditName"));
    name->setFocus();
    QTest::keyPress(name, Qt::Key_Return);
    QVERIFY(w.grid()->hasFocus());
    // The key's repeats now reach the grid, as the window system sends them.
    for (int i = 0; i < 15; ++i) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                          true);
        QApplication::sendEvent(w.grid(), &release);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                        true);
        QApplication::sendEvent(w.grid(), &press);
    }
    QTest::keyRelease(w.grid(), Qt::Key_Return);
    QVERIFY(w.codes().empty());
    QVERIFY(!w.window->PendingChanges());

    // A fresh Enter in the grid types a carriage return, and so do its repeats.
    QTest::keyPress(w.grid(), Qt::Key_Return);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    QApplication::sendEvent(w.grid(), &repeat);
    QTest::keyRelease(w.grid(), Qt::Key_Return);
    QCOMPARE(w.codes(), (std::vector<int>{13, 13}));

    // Another key pressed while Enter is held ends the hold.
    name->setFocus();
    QTest::keyPress(name, Qt::Key_Return);
    QTest::keyClick(w.grid(), Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(w.grid(), &repeat);
    QCOMPARE(w.codes(), (std::vector<int>{13, 13, 'a', 13}));
}

void TfrmMainViewTest::autoRepeatBox() {
    EditorWindow w;
    auto* box = w.find<QCheckBox>(QStringLiteral("chkboxAutoRepeat"));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    QVERIFY(w.keypad().CanAutoRepeat());
    QVERIFY(w.window->PendingChanges());
    QVERIFY(w.grid()->hasFocus());

    // Refreshing shows the model's value without marking anything.
    w.window->ChangesPending(false);
    QTest::mouseClick(w.keyButton(2), Qt::LeftButton);
    QVERIFY(!box->isChecked());
    QTest::mouseClick(w.keyButton(1), Qt::LeftButton);
    QVERIFY(box->isChecked());
    Tabs(w)->setCurrentIndex(1);
    QVERIFY(!box->isChecked());
    QVERIFY(!w.window->PendingChanges());
}

void TfrmMainViewTest::headerShowsBytesAvailable() {
    EditorWindow w;
    auto* bytes = w.find<QLabel>(QStringLiteral("lblBytesUsed"));
    auto* gauge = w.find<QProgressBar>(QStringLiteral("Gauge1"));
    QCOMPARE(bytes->text(), QStringLiteral("100"));
    QCOMPARE(gauge->value(), 0);

    w.append(1, 'a');
    w.append(1, 0x1019); // a delay: 3 bytes
    w.append(1, 0x4009); // LED 1 on: 2 bytes
    QCOMPARE(bytes->text(), QStringLiteral("94"));
    QCOMPARE(gauge->value(), 6);
    QCOMPARE(w.cursorIndex(), 3);
    QCOMPARE(w.cell(0), QStringLiteral("a"));
    QCOMPARE(w.cell(1), QStringLiteral("Dly 100"));
    QCOMPARE(w.cell(2), QStringLiteral("Led1 On"));
    QCOMPARE(w.cell(3), QStringLiteral(" "));
}

void TfrmMainViewTest::lastGridCellIsNeverSelectable() {
    EditorWindow w;
    QTableWidget* grid = w.grid();
    grid->setCurrentCell(15, 5);
    QTest::keyClick(grid, Qt::Key_Right);
    QVERIFY(!(grid->currentRow() == 15 && grid->currentColumn() == 6));

    grid->setCurrentCell(14, 6);
    QTest::keyClick(grid, Qt::Key_Down);
    QVERIFY(!(grid->currentRow() == 15 && grid->currentColumn() == 6));

    grid->setCurrentCell(15, 5);
    QTest::keyClick(grid, Qt::Key_Tab);
    QVERIFY(!(grid->currentRow() == 15 && grid->currentColumn() == 6));

    grid->setCurrentCell(15, 4);
    grid->scrollToBottom();
    const QRect last = grid->visualItemRect(grid->item(15, 6));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, last.center());
    QCOMPARE(grid->currentRow(), 15);
    QCOMPARE(grid->currentColumn(), 4);
    QVERIFY(!grid->item(15, 6)->isSelected());

    // Tab moves between the other cells.
    grid->setCurrentCell(0, 0);
    QTest::keyClick(grid, Qt::Key_Tab);
    QCOMPARE(grid->currentColumn(), 1);
    QVERIFY(w.codes().empty());
}

void TfrmMainViewTest::cellsPastOneHundredStayEmpty() {
    EditorWindow w;
    w.append(100, 'z');
    for (bool hex : {false, true}) {
        w.keypad().bViewInHex = hex;
        w.window->CopyDataToScreen(100);
        QCOMPARE(w.cell(99), hex ? QStringLiteral("0x7A") : QStringLiteral("z"));
        for (int i = 100; i < 112; ++i)
            QCOMPARE(w.cell(i), QString());
    }
    QCOMPARE(w.cursorIndex(), 100);
    QCOMPARE(w.find<QLabel>(QStringLiteral("lblBytesUsed"))->text(), QStringLiteral("0"));
}

void TfrmMainViewTest::gridMenuSwitchesTheView() {
    EditorWindow w;
    w.append(1, 'A');
    auto* menu = w.find<QMenu>(QStringLiteral("popmenuClearMacro"));
    auto* ascii = w.find<QAction>(QStringLiteral("menuitemViewKeysAsText"));
    auto* hex = w.find<QAction>(QStringLiteral("menuitemViewKeysAsHex"));
    QCOMPARE(w.find<QAction>(QStringLiteral("menuitemEraseMacro"))->text(),
             QStringLiteral("Erase all codes for this macro"));

    RightClick(w.grid()->viewport(), QPoint(100, 10));
    QVERIFY(menu->isVisible());
    QVERIFY(ascii->isChecked());
    QVERIFY(!hex->isChecked());
    hex->trigger();
    menu->hide();
    QVERIFY(w.keypad().bViewInHex);
    QCOMPARE(w.cell(0), QStringLiteral("0x41"));
    QCOMPARE(w.cell(1), QStringLiteral(" "));
    // The right button does not move the cursor.
    QCOMPARE(w.cursorIndex(), 1);

    RightClick(w.grid()->viewport(), QPoint(100, 10));
    QVERIFY(!ascii->isChecked());
    QVERIFY(hex->isChecked());
    menu->hide();

    // The view stays after loading another definition.
    const std::string path = WriteDefinition(w.home, "pad.ckd");
    QVERIFY(w.window->Files().LoadDefinitionFile(path).ok);
    QCOMPARE(w.cell(0), QStringLiteral("0x61"));

    ascii->trigger();
    QVERIFY(!w.keypad().bViewInHex);
    QCOMPARE(w.cell(0), QStringLiteral("a"));
}

void TfrmMainViewTest::gridHasTheFocus() {
    EditorWindow w;
    QVERIFY(w.grid()->hasFocus());
    auto* name = w.find<QLineEdit>(QStringLiteral("EditName"));
    name->setFocus();
    QVERIFY(!w.grid()->hasFocus());
    QTest::mouseClick(w.keyButton(4), Qt::LeftButton);
    QVERIFY(w.grid()->hasFocus());
}

void TfrmMainViewTest::start_data() {
    QTest::addColumn<QString>("file"); // written into the folder before the start
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("argument"); // file name given to the start; empty for none
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("hexParam");
    QTest::addColumn<bool>("error");

    QTest::newRow("no argument") << ""
                                 << ""
                                 << ""
                                 << "KeywrightTarvo - untitled.ckd" << 24 << false << false;
    QTest::newRow("definition") << "pad.ckd" << kDefinition << "pad.ckd"
                                << "KeywrightTarvo - pad.ckd" << 48 << true << false;
    QTest::newRow("missing file") << ""
                                  << ""
                                  << "none.ckd"
                                  << "KeywrightTarvo" << 24 << false << false;
    QTest::newRow("bad section") << "bad.ckd"
                                 << "[KEYX]\r\nKeyType=1\r\n"
                                 << "bad.ckd"
                                 << "KeywrightTarvo" << 24 << false << true;
}

void TfrmMainViewTest::start() {
    QFETCH(QString, file);
    QFETCH(QString, content);
    QFETCH(QString, argument);
    QFETCH(QString, caption);
    QFETCH(int, layout);
    QFETCH(bool, hexParam);
    QFETCH(bool, error);

    test::TempFolder files;
    if (!file.isEmpty())
        files.write(file.toStdString(), content.toStdString());
    const std::string path = argument.isEmpty() ? "" : files.file(argument.toStdString());
    EditorWindow w(path);

    QCOMPARE(w.window->windowTitle(), caption);
    QCOMPARE(w.window->GuiKeyLayout(), layout);
    QVERIFY(!w.window->PendingChanges());
    QVERIFY(!w.find<QToolButton>(QStringLiteral("ToolBtnSave"))->isEnabled());
    QCOMPARE(w.window->HexFileParam(), hexParam ? files.file("pad.hex") : "");
    QCOMPARE(w.prompter->errors.size(), error ? 1 : 0);
    if (error)
        QVERIFY(w.prompter->errors.first().contains(QStringLiteral("[KEYX]")));
    // The settings folders exist.
    QVERIFY(QFileInfo(QString::fromStdString(w.window->DirString() + "/Macro_Files")).isDir());
    QVERIFY(QFileInfo(QString::fromStdString(w.window->DirString() + "/Keycap_Labels")).isDir());
}

void TfrmMainViewTest::loadingResetsTheSelection() {
    EditorWindow w;
    QTest::mouseClick(w.keyButton(5), Qt::LeftButton);
    Tabs(w)->setCurrentIndex(1);
    w.window->ChangesPending(true);

    const std::string path = WriteDefinition(w.home, "pad.ckd");
    QVERIFY(w.window->Files().LoadDefinitionFile(path).ok);

    QCOMPARE(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - pad.ckd"));
    QCOMPARE(w.window->SavePath(), path);
    QCOMPARE(w.window->GuiKeyLayout(), 48);
    QVERIFY(w.find<QToolButton>(QStringLiteral("spbtn48Keys"))->isChecked());
    QCOMPARE(Tabs(w)->currentIndex(), 0);
    QCOMPARE(Background(w), kSkyBlue);
    QVERIFY(w.keyButton(1)->isChecked());
    QCOMPARE(Header(w), QStringLiteral("Macro for Key 1, Level 1"));
    QCOMPARE(w.cell(0), QStringLiteral("a"));
    QCOMPARE(w.cell(1), QStringLiteral("b"));
    QCOMPARE(w.cursorIndex(), 2);
    QCOMPARE(w.find<QLineEdit>(QStringLiteral("EditName"))->text(), QStringLiteral("Hello"));
    QVERIFY(w.find<QCheckBox>(QStringLiteral("chkboxAutoRepeat"))->isChecked());
    QVERIFY(!w.window->PendingChanges());
    QVERIFY(!w.keyButton(3)->icon().isNull());
    QVERIFY(w.keyButton(2)->icon().isNull());
}

} // namespace tarvo::editor

QTEST_MAIN(tarvo::editor::TfrmMainViewTest)
#include "TfrmMainViewTest.moc"
