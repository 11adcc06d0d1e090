// Code entry in the main window: the on-screen keyboard and its modifier
// latch, typing into the grid, removal, LED and delay commands, manual bytes.
#include "EditorWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

using tarvo::test::EditorWindow;

namespace tarvo::editor {

namespace {

// Types `text` into `widget` as one key press and release.
void Type(QWidget* widget, Qt::Key key, const QString& text,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::sendKeyEvent(QTest::Click, widget, key, text, modifiers);
}

void Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// Double-clicks grid cell (row, column) as the mouse does it: a click, then the
// second press that makes the double-click.
void DoubleClick(QTableWidget* grid, int row, int column) {
    const QPoint centre = grid->visualItemRect(grid->item(row, column)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
}

QToolButton* Modifier(const EditorWindow& w, const char* name) {
    return w.find<QToolButton>(QLatin1String(name));
}

// Selects the block of cells from (top, left) to (bottom, right), cursor at
// its top left.
void SelectBlock(QTableWidget* grid, int top, int left, int bottom, int right) {
    grid->setCurrentCell(top, left);
    grid->setRangeSelected(QTableWidgetSelectionRange(top, left, bottom, right), true);
}

std::vector<int> Letters(const char* text) {
    std::vector<int> codes;
    for (const char* c = text; *c != '\0'; ++c)
        codes.push_back(*c);
    return codes;
}

} // namespace

class TfrmMainEntryTest : public QObject {
    Q_OBJECT

  private slots:
    void typingIntoTheGrid_data();
    void typingIntoTheGrid();
    void typingInsertsAtTheCursor();
    void onScreenKeys_data();
    void onScreenKeys();
    void onScreenShiftLatchesForOneKey();
    void capsLockLatchKeepsItsFlags();
    void longPcShiftBeforeAt();
    void pcShiftReleaseClearsTheWholeLatch();
    void backspace();
    void deleteAndDoubleClickPastTheEndMarkChanged();
    void deleteRemovesTheSelectedBlock_data();
    void deleteRemovesTheSelectedBlock();
    void eraseAllCodes();
    void delayButton();
    void ledMenus_data();
    void ledMenus();
    void macroFull_data();
    void macroFull();
    void manualEntry_data();
    void manualEntry();
    void manualEntryPaste_data();
    void manualEntryPaste();
    void manualEntryButtonAndBases();
};

void TfrmMainEntryTest::typingIntoTheGrid_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QString>("shown");

    const int shift = Qt::ShiftModifier;
    QTest::newRow("A with Shift") << int(Qt::Key_A) << "A" << shift << QList<int>{65} << "A";
    QTest::newRow("a") << int(Qt::Key_A) << "a" << 0 << QList<int>{97} << "a";
    // An upper-case letter without Shift: Caps Lock is on.
    QTest::newRow("A with Caps Lock") << int(Qt::Key_A) << "A" << 0 << QList<int>{65} << "A";
    QTest::newRow("star") << int(Qt::Key_Asterisk) << "*" << shift << QList<int>{42} << "*";
    QTest::newRow("star on the pad")
        << int(Qt::Key_Asterisk) << "*" << int(Qt::KeypadModifier) << QList<int>{42} << "*";
    QTest::newRow("plus") << int(Qt::Key_Plus) << "+" << shift << QList<int>{43} << "+";
    QTest::newRow("at with Shift") << int(Qt::Key_At) << "@" << shift << QList<int>{0x4040} << "@@";
    QTest::newRow("exclamation") << int(Qt::Key_Exclam) << "!" << shift << QList<int>{33} << "!";
    QTest::newRow("Enter") << int(Qt::Key_Return) << "\r" << 0 << QList<int>{13} << "CR";
    QTest::newRow("Escape") << int(Qt::Key_Escape) << "\x1b" << 0 << QList<int>{27} << "Esc";
    QTest::newRow("Space") << int(Qt::Key_Space) << " " << 0 << QList<int>{32} << "Space";
    // The PC's Ctrl key is no modifier here.
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << "\x01" << int(Qt::ControlModifier) << QList<int>{}
                            << " ";
    QTest::newRow("e acute") << int(Qt::Key_Eacute) << QString(QChar(0xE9)) << 0 << QList<int>{0xE9}
                             << QString(QChar(0xE9));
    QTest::newRow("euro sign") << int(Qt::Key_unknown) << QString(QChar(0x20AC)) << 0
                               << QList<int>{0x80} << QString(QChar(0x20AC));
    QTest::newRow("no Windows-1252 byte")
        << int(Qt::Key_unknown) << QString(QChar(0x0101)) << 0 << QList<int>{} << " ";
    QTest::newRow("would read as a delay")
        << int(Qt::Key_unknown) << QString(QChar(0x1032)) << 0 << QList<int>{} << " ";
}

void TfrmMainEntryTest::typingIntoTheGrid() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    QFETCH(QList<int>, codes);
    QFETCH(QString, shown);

    EditorWindow w;
    Type(w.grid(), static_cast<Qt::Key>(key), text, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(w.codes(), std::vector<int>(codes.begin(), codes.end()));
    QCOMPARE(w.cell(0), shown);
    QCOMPARE(w.window->PendingChanges(), !codes.isEmpty());
    QCOMPARE(w.cursorIndex(), int(codes.size()));
    QCOMPARE(int(w.window->GetModifiers()), 0);
    QVERIFY(w.prompter->errors.isEmpty());
}

void TfrmMainEntryTest::typingInsertsAtTheCursor() {
    EditorWindow w;
    QTest::keyClicks(w.grid(), QStringLiteral("ac"));
    w.grid()->setCurrentCell(0, 1);
    Type(w.grid(), Qt::Key_B, QStringLiteral("b"));
    QCOMPARE(w.codes(), Letters("abc"));
    QCOMPARE(w.cursorIndex(), 2);
    // Arrows move the cursor and enter nothing.
    QTest::keyClick(w.grid(), Qt::Key_Left);
    QCOMPARE(w.cursorIndex(), 1);
    QCOMPARE(w.codes().size(), std::size_t(3));
}

void TfrmMainEntryTest::onScreenKeys_data() {
    QTest::addColumn<int>("keyNumber");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");

    QTest::newRow("Esc") << 1 << 27 << "Esc";
    QTest::newRow("Backspace") << 14 << 8 << "BS";
    QTest::newRow("Del of the pad") << 100 << 127 << "Del";
    QTest::newRow("Enter of the pad") << 86 << 13 << "CR";
    QTest::newRow("Space") << 57 << 32 << "Space";
    QTest::newRow("grave accent") << 41 << 96 << "`";
    QTest::newRow("7 of the pad") << 71 << 55 << "7";
    QTest::newRow("backslash") << 43 << 92 << "\\";
}

void TfrmMainEntryTest::onScreenKeys() {
    QFETCH(int, keyNumber);
    QFETCH(int, code);
    QFETCH(QString, shown);

    EditorWindow w;
    QToolButton* key = w.pcKey(keyNumber);
    QCOMPARE(key->property("tag").toInt(), keyNumber);
    w.find<QLineEdit>(QStringLiteral("EditName"))->setFocus();
    Click(key);
    QCOMPARE(w.codes(), std::vector<int>{code});
    QCOMPARE(w.cell(0), shown);
    QVERIFY(w.window->PendingChanges());
    QVERIFY(w.grid()->hasFocus());
}

void TfrmMainEntryTest::onScreenShiftLatchesForOneKey() {
    EditorWindow w;
    QToolButton* shift = Modifier(w, "btnLShift");
    Click(shift);
    QVERIFY(shift->isChecked());
    QCOMPARE(int(w.window->GetModifiers()), int(kLatchLShift));

    Click(w.pcKey(30));
    QCOMPARE(w.codes(), Letters("A"));
    QCOMPARE(int(w.window->GetModifiers()), 0);
    QVERIFY(!shift->isChecked());

    Click(w.pcKey(30));
    QCOMPARE(w.codes(), Letters("Aa"));

    // Right Shift, then Ctrl with a letter.
    Click(Modifier(w, "btnRShift"));
    Click(w.pcKey(3));
    Click(Modifier(w, "btnRCtrl"));
    Click(w.pcKey(46));
    QCOMPARE(w.codes(), (std::vector<int>{'A', 'a', 0x4040, 3}));

    // A button clicked down and up again leaves nothing latched.
    Click(Modifier(w, "btnLCtrl"));
    Click(Modifier(w, "btnLCtrl"));
    QCOMPARE(int(w.window->GetModifiers()), 0);
}

void TfrmMainEntryTest::capsLockLatchKeepsItsFlags() {
    EditorWindow w;
    QToolButton* caps = Modifier(w, "btnCapsLock");
    Click(caps);
    Click(w.pcKey(16));
    Click(w.pcKey(17));
    Click(w.pcKey(2));
    QCOMPARE(w.codes(), Letters("QW!"));
    QCOMPARE(int(w.window->GetModifiers()), int(kLatchCapsLock));
    QVERIFY(caps->isChecked());

    // A Shift flag set under Caps Lock stays though its button shows released.
    QToolButton* shift = Modifier(w, "btnLShift");
    Click(shift);
    Click(w.pcKey(18));
    QVERIFY(!shift->isChecked());
    QCOMPARE(int(w.window->GetModifiers()), int(kLatchCapsLock | kLatchLShift));

    // Releasing Caps Lock and entering a key clears it all.
    Click(caps);
    QCOMPARE(int(w.window->GetModifiers()), int(kLatchLShift));
    Click(w.pcKey(19));
    Click(w.pcKey(19));
    QCOMPARE(w.codes(), Letters("QW!ERr"));
    QCOMPARE(int(w.window->GetModifiers()), 0);
}

void TfrmMainEntryTest::longPcShiftBeforeAt() {
    EditorWindow w;
    QTableWidget* grid = w.grid();
    QTest::sendKeyEvent(QTest::Press, grid, Qt::Key_Shift, QString(), Qt::NoModifier);
    for (int repeat = 0; repeat < 20; ++repeat) {
        QKeyEvent again(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, QString(), true);
        QApplication::sendEvent(grid, &again);
    }
    QCOMPARE(int(w.window->GetModifiers()), int(kLatchLShift));

    QTest::sendKeyEvent(QTest::Press, grid, Qt::Key_At, QStringLiteral("@"), Qt::ShiftModifier);
    QCOMPARE(w.codes(), std::vector<int>{0x4040});
    QCOMPARE(w.cell(0), QStringLiteral("@@"));
    QCOMPARE(w.find<QLabel>(QStringLiteral("lblBytesUsed"))->text(), QStringLiteral("98"));
    QTest::sendKeyEvent(QTest::Release, grid, Qt::Key_Shift, QString(), Qt::ShiftModifier);
    QCOMPARE(int(w.window->GetModifiers()), 0);
}

void TfrmMainEntryTest::pcShiftReleaseClearsTheWholeLatch() {
    EditorWindow w;
    QToolButton* ctrl = Modifier(w, "btnLCtrl");
    Click(Modifier(w, "btnCapsLock"));
    Click(ctrl);
    QTest::sendKeyEvent(QTest::Press, w.grid(), Qt::Key_Shift, QString(), Qt::NoModifier);
    QCOMPARE(int(w.window->GetModifiers()), int(kLatchCapsLock | kLatchLCtrl | kLatchLShift));
    QTest::sendKeyEvent(QTest::Release, w.grid(), Qt::Key_Shift, QString(), Qt::ShiftModifier);
    QCOMPARE(int(w.window->GetModifiers()), 0);
    // The buttons keep their look.
    QVERIFY(ctrl->isChecked());
    QVERIFY(Modifier(w, "btnCapsLock")->isChecked());
}

void TfrmMainEntryTest::backspace() {
    EditorWindow w;
    QTableWidget* grid = w.grid();
    QTest::keyClick(grid, Qt::Key_Backspace);
    QVERIFY(w.codes().empty());
    QVERIFY(!w.window->PendingChanges());

    QTest::keyClicks(grid, QStringLiteral("abcd"));
    w.window->ChangesPending(false);
    grid->setCurrentCell(0, 0);
    QTest::keyClick(grid, Qt::Key_Backspace);
    QCOMPARE(w.codes(), Letters("abcd"));
    QVERIFY(!w.window->PendingChanges());

    grid->setCurrentCell(0, 2);
    QTest::keyClick(grid, Qt::Key_Backspace);
    QCOMPARE(w.codes(), Letters("acd"));
    QCOMPARE(w.cursorIndex(), 1);
    QVERIFY(w.window->PendingChanges());

    // At the end of the macro it takes the last code.
    grid->setCurrentCell(0, 3);
    QTest::keyClick(grid, Qt::Key_Backspace);
    QCOMPARE(w.codes(), Letters("ac"));
    QCOMPARE(w.cursorIndex(), 2);
}

void TfrmMainEntryTest::deleteAndDoubleClickPastTheEndMarkChanged() {
    EditorWindow w;
    QTableWidget* grid = w.grid();
    w.append(2, 'a');
    w.window->ChangesPending(false);

    grid->setCurrentCell(1, 3);
    QTest::keyClick(grid, Qt::Key_Delete);
    QCOMPARE(w.codes().size(), std::size_t(2));
    QVERIFY(w.window->PendingChanges());
    QCOMPARE(w.cursorIndex(), 10);

    w.window->ChangesPending(false);
    DoubleClick(grid, 0, 5);
    QCOMPARE(w.codes().size(), std::size_t(2));
    QVERIFY(w.window->PendingChanges());

    // A double-click on a code removes it.
    DoubleClick(grid, 0, 0);
    QCOMPARE(w.codes().size(), std::size_t(1));
    QCOMPARE(w.cursorIndex(), 0);
}

void TfrmMainEntryTest::deleteRemovesTheSelectedBlock_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("left_over");

    QTest::newRow("three cells of a row") << 10 << 0 << 1 << 0 << 3 << "aefghij";
    // Row 0 loses b and c, then row 1 the codes that were i and j.
    QTest::newRow("two rows, two columns") << 20 << 0 << 1 << 1 << 2 << "adefghklmnopqrst";
    QTest::newRow("block reaching past the end") << 9 << 0 << 1 << 1 << 3 << "aefgh";
}

void TfrmMainEntryTest::deleteRemovesTheSelectedBlock() {
    QFETCH(int, count);
    QFETCH(int, top);
    QFETCH(int, left);
    QFETCH(int, bottom);
    QFETCH(int, right);
    QFETCH(QString, left_over);

    EditorWindow w;
    for (int i = 0; i < count; ++i)
        w.append(1, 'a' + i);
    SelectBlock(w.grid(), top, left, bottom, right);
    QTest::keyClick(w.grid(), Qt::Key_Delete);

    QCOMPARE(w.codes(), Letters(left_over.toLatin1().constData()));
    QCOMPARE(w.grid()->currentRow(), top);
    QCOMPARE(w.grid()->currentColumn(), left);
    const QList<QTableWidgetSelectionRange> ranges = w.grid()->selectedRanges();
    QCOMPARE(ranges.size(), 1);
    QCOMPARE(ranges.first().rowCount() * ranges.first().columnCount(), 1);
    QVERIFY(w.window->PendingChanges());
}

void TfrmMainEntryTest::eraseAllCodes() {
    EditorWindow w;
    w.append(30, 'q');
    SelectBlock(w.grid(), 1, 1, 2, 2);
    QTest::mouseClick(w.grid()->viewport(), Qt::RightButton, {}, QPoint(20, 10));
    auto* menu = w.find<QMenu>(QStringLiteral("popmenuClearMacro"));
    QVERIFY(menu->isVisible());
    w.find<QAction>(QStringLiteral("menuitemEraseMacro"))->trigger();
    menu->hide();
    QVERIFY(w.codes().empty());
    QCOMPARE(w.cursorIndex(), 0);
    QCOMPARE(w.find<QLabel>(QStringLiteral("lblBytesUsed"))->text(), QStringLiteral("100"));
    QVERIFY(w.window->PendingChanges());
}

void TfrmMainEntryTest::delayButton() {
    EditorWindow w;
    auto* track = w.find<QSlider>(QStringLiteral("TrackBarDelay"));
    auto* delay = w.find<QToolButton>(QStringLiteral("btnDelay"));
    QCOMPARE(track->value(), 50);
    QCOMPARE(track->minimum(), 1);
    QCOMPARE(track->maximum(), 125);
    QCOMPARE(track->toolTip(), QStringLiteral("200ms"));
    QCOMPARE(delay->toolTip(), QStringLiteral("3 byte Delay command"));

    Click(delay);
    QCOMPARE(w.codes(), std::vector<int>{0x1000 + 50});
    QCOMPARE(w.cell(0), QStringLiteral("Dly 200"));
    QCOMPARE(w.find<QLabel>(QStringLiteral("lblBytesUsed"))->text(), QStringLiteral("97"));
    QVERIFY(w.grid()->hasFocus());

    track->setValue(125);
    QCOMPARE(track->toolTip(), QStringLiteral("500ms"));
    track->setValue(1);
    QCOMPARE(track->toolTip(), QStringLiteral("4ms"));
    Click(delay);
    QCOMPARE(w.cell(1), QStringLiteral("Dly 4"));
}

void TfrmMainEntryTest::ledMenus_data() {
    QTest::addColumn<int>("led");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");

    QTest::newRow("LED1 off") << 1 << "mnuLED1Off"
                              << "Insert LED1 OFF Code" << 0x4008 << "Led1 Off";
    QTest::newRow("LED1 on") << 1 << "mnuLED1On"
                             << "Insert LED1 ON Code" << 0x4009 << "Led1 On";
    QTest::newRow("LED1 flash") << 1 << "mnuLED1Flash"
                                << "Insert LED1 Flash Code" << 0x400A << "Led1 Flash";
    QTest::newRow("LED2 off") << 2 << "mnuLED2Off"
                              << "Insert LED2 Off Code" << 0x400B << "Led2 Off";
    QTest::newRow("LED2 on") << 2 << "mnuLED2On"
                             << "Insert LED2 On Code" << 0x400C << "Led2 On";
    QTest::newRow("LED2 flash") << 2 << "mnuLED2Flash"
                                << "Insert LED2 Flash Code" << 0x400D << "Led2 Flash";
    QTest::newRow("LED3 off") << 3 << "mnuLED3Off"
                              << "Insert LED3 Off Code" << 0x4005 << "Led3 Off";
    QTest::newRow("LED3 on") << 3 << "mnuLED3On"
                             << "Insert LED3 On Code" << 0x4006 << "Led3 On";
    QTest::newRow("LED3 flash") << 3 << "mnuLED3Flash"
                                << "Insert LED3 Flash Code" << 0x4007 << "Led3 Flash";
}

void TfrmMainEntryTest::ledMenus() {
    QFETCH(int, led);
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QFETCH(int, code);
    QFETCH(QString, shown);

    EditorWindow w;
    w.window->ChangeGuiLayout(48);
    auto* button = w.find<QToolButton>(QStringLiteral("btnLED%1").arg(led));
    auto* menu = w.find<QMenu>(QStringLiteral("popmenuLED%1").arg(led));
    Click(button);
    QVERIFY(menu->isVisible());
    menu->hide();
    QTest::mouseClick(button, Qt::RightButton);
    QVERIFY(menu->isVisible());

    auto* action = w.find<QAction>(item);
    QCOMPARE(action->text(), caption);
    action->trigger();
    menu->hide();
    QCOMPARE(w.codes(), std::vector<int>{code});
    QCOMPARE(w.cell(0), shown);
    QCOMPARE(w.find<QLabel>(QStringLiteral("lblBytesUsed"))->text(), QStringLiteral("98"));
}

void TfrmMainEntryTest::macroFull_data() {
    QTest::addColumn<int>("used");
    QTest::addColumn<QString>("entry"); // "delay", "led", "key", "byte"
    QTest::addColumn<bool>("accepted");

    QTest::newRow("98 bytes, delay") << 98 << "delay" << false;
    QTest::newRow("98 bytes, character") << 98 << "key" << true;
    QTest::newRow("98 bytes, LED command") << 98 << "led" << true;
    QTest::newRow("99 bytes, LED command") << 99 << "led" << false;
    QTest::newRow("99 bytes, manual byte") << 99 << "byte" << true;
    QTest::newRow("100 bytes, character") << 100 << "key" << false;
    QTest::newRow("100 bytes, manual byte") << 100 << "byte" << false;
}

void TfrmMainEntryTest::macroFull() {
    QFETCH(int, used);
    QFETCH(QString, entry);
    QFETCH(bool, accepted);

    EditorWindow w;
    w.window->ChangeGuiLayout(48);
    w.append(used, 'm');
    w.window->ChangesPending(false);
    w.grid()->setCurrentCell(0, 3);
    Click(Modifier(w, "btnLShift"));

    if (entry == QLatin1String("delay")) {
        Click(w.find<QToolButton>(QStringLiteral("btnDelay")));
    } else if (entry == QLatin1String("led")) {
        w.find<QAction>(QStringLiteral("mnuLED2On"))->trigger();
    } else if (entry == QLatin1String("key")) {
        Click(w.pcKey(30));
    } else {
        auto* field = w.find<QLineEdit>(QStringLiteral("edManualInput"));
        QTest::keyClicks(field, QStringLiteral("65"));
        QTest::keyClick(field, Qt::Key_Return);
    }

    QCOMPARE(int(w.codes().size()), accepted ? used + 1 : used);
    QCOMPARE(w.prompter->errors, accepted ? QStringList() : QStringList{"Macro Full!"});
    QCOMPARE(w.window->PendingChanges(), accepted);
    // A refused insertion leaves the cursor and the latch alone.
    QCOMPARE(w.cursorIndex(), accepted ? 4 : 3);
    QCOMPARE(int(w.window->GetModifiers()), accepted ? 0 : int(kLatchLShift));
    if (accepted && entry == QLatin1String("key"))
        QCOMPARE(w.codes()[3], int('A'));
}

void TfrmMainEntryTest::manualEntry_data() {
    QTest::addColumn<bool>("hex");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // the field's text before Enter
    QTest::addColumn<int>("code");      // -1: nothing inserted
    QTest::addColumn<QString>("error");

    QTest::newRow("decimal 255") << false << "255"
                                 << "255" << 255 << "";
    QTest::newRow("decimal 0") << false << "0"
                               << "0" << 0 << "";
    QTest::newRow("decimal 256") << false << "256"
                                 << "256" << -1 << "Value exceeds 255 (decimal).";
    QTest::newRow("decimal letters dropped") << false << "1a2"
                                             << "12" << 12 << "";
    QTest::newRow("decimal four digits") << false << "1234"
                                         << "123" << 123 << "";
    QTest::newRow("hexadecimal F") << true << "F"
                                   << "F" << 15 << "";
    QTest::newRow("hexadecimal 0F") << true << "0F"
                                    << "0F" << 15 << "";
    QTest::newRow("hexadecimal ff") << true << "ff"
                                    << "FF" << 255 << "";
    QTest::newRow("hexadecimal other letters dropped") << true << "g1xA"
                                                       << "1A" << 26 << "";
    QTest::newRow("hexadecimal three digits") << true << "123"
                                              << "12" << 18 << "";
    QTest::newRow("empty field") << false << ""
                                 << "" << -1 << "";
}

void TfrmMainEntryTest::manualEntry() {
    QFETCH(bool, hex);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, code);
    QFETCH(QString, error);

    EditorWindow w;
    auto* field = w.find<QLineEdit>(QStringLiteral("edManualInput"));
    if (hex)
        Click(w.find<QRadioButton>(QStringLiteral("rbHexadecimal")));
    field->setFocus();
    QTest::keyClicks(field, typed);
    QCOMPARE(field->text(), shown);
    QTest::keyClick(field, Qt::Key_Return);

    QCOMPARE(w.codes(), code < 0 ? std::vector<int>{} : std::vector<int>{code});
    QCOMPARE(w.prompter->errors, error.isEmpty() ? QStringList() : QStringList{error});
    // The field empties after an insertion and keeps refused text.
    QCOMPARE(field->text(), code < 0 ? shown : QString());
    // Enter leaves the focus in the field.
    QVERIFY(field->hasFocus());
}

void TfrmMainEntryTest::manualEntryPaste_data() {
    QTest::addColumn<bool>("hex");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");

    QTest::newRow("decimal digits") << false << "200"
                                    << "200";
    QTest::newRow("decimal with letters") << false << "1a"
                                          << "";
    // Pasted text is cut to the field's length, then checked.
    QTest::newRow("decimal cut to three digits") << false << "1000"
                                                 << "100";
    QTest::newRow("decimal with blank") << false << " 12"
                                        << "";
    QTest::newRow("hexadecimal") << true << "ab"
                                 << "AB";
    QTest::newRow("hexadecimal cut to one byte") << true << "1FF"
                                                 << "1F";
    QTest::newRow("hexadecimal with other letters") << true << "g1"
                                                    << "";
    QTest::newRow("hexadecimal prefix") << true << "0x"
                                        << "";
}

void TfrmMainEntryTest::manualEntryPaste() {
    QFETCH(bool, hex);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);

    EditorWindow w;
    auto* field = w.find<QLineEdit>(QStringLiteral("edManualInput"));
    if (hex)
        Click(w.find<QRadioButton>(QStringLiteral("rbHexadecimal")));
    QApplication::clipboard()->setText(pasted);
    field->setFocus();
    field->paste();
    QCOMPARE(field->text(), shown);
}

void TfrmMainEntryTest::manualEntryButtonAndBases() {
    EditorWindow w;
    auto* field = w.find<QLineEdit>(QStringLiteral("edManualInput"));
    auto* insert = w.find<QToolButton>(QStringLiteral("spdbtnInsert"));
    auto* decimal = w.find<QRadioButton>(QStringLiteral("rbDecimal"));
    auto* hex = w.find<QRadioButton>(QStringLiteral("rbHexadecimal"));
    QVERIFY(decimal->isChecked());
    QCOMPARE(field->maxLength(), 3);

    // An empty field: the button does nothing.
    field->setFocus();
    Click(insert);
    QVERIFY(w.codes().empty());
    QVERIFY(field->hasFocus());

    QTest::keyClicks(field, QStringLiteral("7"));
    Click(insert);
    QCOMPARE(w.codes(), std::vector<int>{7});
    QVERIFY(w.grid()->hasFocus());

    // Switching the base empties the field and sets its limit.
    QTest::keyClicks(field, QStringLiteral("12"));
    Click(hex);
    QVERIFY(!decimal->isChecked());
    QCOMPARE(field->text(), QString());
    QCOMPARE(field->maxLength(), 2);
    QTest::keyClicks(field, QStringLiteral("1f"));
    Click(decimal);
    QVERIFY(!hex->isChecked());
    QCOMPARE(field->text(), QString());
    QCOMPARE(field->maxLength(), 3);
}

} // namespace tarvo::editor

QTEST_MAIN(tarvo::editor::TfrmMainEntryTest)
#include "TfrmMainEntryTest.moc"
