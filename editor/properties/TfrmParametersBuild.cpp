// The properties dialog's controls: their names, texts, ranges, places and
// tab order, and which handler each one calls.
#include "editor/properties/TfrmParameters.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <iterator>
#include <utility>
#include <vector>

namespace tarvo {

namespace {

// The inside of the window. The right-hand group boxes and btnCancel all end at x = 521, which
// leaves a margin of 8, and the buttons end at y = 408, which leaves 9.
constexpr int kDialogClientWidth = 529;
constexpr int kDialogClientHeight = 417;

// The three LED groups side by side across the top.
constexpr int kLedGroupX[] = {8, 181, 354};
// Leaves gaps of 6 between the columns: 8 + 167 = 175 and the next starts at 181, then 181 + 167 =
// 348 and the last starts at 354.
constexpr int kLedGroupWidth = 167;
constexpr int kLedGroupTop = 8;
// Has to hold seven radio buttons: the last starts at 18 + 6 * 19 = 132 and ends at 149. A further
// LED choice would need a taller group, and everything below it would have to move down.
constexpr int kLedGroupHeight = 160;
// Below them three columns; the outer ones are wider for their notes.
constexpr QRect kRolloverPlace(8, 176, 184, 88);
// Starts 8 below the rollover group, which ends at 176 + 88 = 264.
constexpr QRect kRs232Place(8, 272, 184, 100);
constexpr QRect kPacingPlace(197, 176, 132, 88);
constexpr QRect kDelayPlace(197, 272, 132, 100);
// Spans both rows of the other columns: 176 + 196 = 372 is also where the groups starting at 272
// with a height of 100 end.
constexpr QRect kHostModePlace(334, 176, 187, 196);
// Ten below the end of the groups at 372.
constexpr int kButtonTop = 382;

// Each byte becomes one character, so the texts passed in must be Latin-1; a character written as
// several UTF-8 bytes would come out as several wrong ones.
QString Text(const char* text) {
    return QString::fromLatin1(text);
}

// The parent owns the new group box and deletes it, so the pointers kept in the dialog are never
// deleted by hand. The place is relative to the parent's top left corner, which also holds for the
// other Make functions.
QGroupBox* MakeGroup(QWidget* parent, const char* name, const char* caption, const QRect& place) {
    auto* group = new QGroupBox(Text(caption), parent);
    group->setObjectName(Text(name));
    group->setGeometry(place);
    return group;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(Text(name));
    label->setGeometry(place);
    return label;
}

// A read-only note without a frame, its lines as given.
QLabel* MakeNote(QWidget* parent, const char* name, const QString& text, const QRect& place) {
    QLabel* note = MakeLabel(parent, name, text, place);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    note->setTextInteractionFlags(Qt::NoTextInteraction);
    return note;
}

QSpinBox* MakeSpin(QWidget* parent, const char* name, int minimum, int maximum, int step, int value,
                   const QRect& place) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(Text(name));
    // The range goes before the value, because setValue limits to the current range, which is 0 to
    // 99 in a new spin box. The other way round, a start value of 150 would be cut to 99.
    spin->setRange(minimum, maximum);
    spin->setSingleStep(step);
    spin->setValue(value);
    spin->setGeometry(place);
    return spin;
}

// A pick-only list.
QComboBox* MakeList(QWidget* parent, const char* name, const std::vector<const char*>& items,
                    const QRect& place) {
    auto* list = new QComboBox(parent);
    list->setObjectName(Text(name));
    list->setEditable(false);
    for (const char* item : items)
        list->addItem(Text(item));
    // Lets the opened list show all its items, such as the nine baud rates, without scrolling.
    list->setMaxVisibleItems(static_cast<int>(items.size()));
    list->setGeometry(place);
    return list;
}

// Radio buttons with the same parent exclude each other, so the group box passed as parent decides
// which buttons form one choice. The name is a QString because the LED buttons' names are put
// together from numbers.
QRadioButton* MakeRadio(QWidget* parent, const QString& name, const char* caption,
                        const QRect& place) {
    auto* button = new QRadioButton(Text(caption), parent);
    button->setObjectName(name);
    button->setGeometry(place);
    return button;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, int x) {
    auto* button = new QPushButton(Text(caption), parent);
    button->setObjectName(Text(name));
    // Enter in a spin edit must not press a button.
    button->setAutoDefault(false);
    button->setGeometry(x, kButtonTop, 75, 26);
    return button;
}

} // namespace

TfrmParameters::TfrmParameters(TKeypadClass& keypad, std::function<int()> keyLayout,
                               std::function<void()> markChanged, QWidget* parent)
    : QDialog(parent), keypad_(keypad), keyLayout_(std::move(keyLayout)),
      markChanged_(std::move(markChanged)) {
    setObjectName(QStringLiteral("frmParameters"));
    setWindowTitle(QStringLiteral("Keypad Properties"));
    // With CustomizeWindowHint the title bar gets just the parts listed, so there is no minimize
    // or maximize button. Closing the window by its close button makes QDialog reject, which
    // writes nothing to the model.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The controls have fixed places and no layout, so they could not follow a change of size.
    setFixedSize(kDialogClientWidth, kDialogClientHeight);
    // The child controls inherit this font, and their fixed rectangles do not grow with the text.
    // A larger size could cut captions off.
    QFont smallFont = font();
    smallFont.setPointSize(8);
    setFont(smallFont);

    CreateControls();
    // Connected only after all controls exist and have their start values. Connected earlier, a
    // start value could call EnableApply while btnApply is still null, since bInFormShow is false
    // here.
    ConnectHandlers();
    SetTabOrder();
}

void TfrmParameters::CreateControls() {
    CreateLedGroups();
    CreateLowerGroups();
    CreateHostModeGroup();
    CreateButtons();
}

// Builds the three LED groups from one table, so that they differ only in name, caption, number
// and column.
void TfrmParameters::CreateLedGroups() {
    struct LedGroupInfo {
        const char* name;
        const char* caption;
        int led;
        // References to the dialog's members: assigning through them in the loop below fills
        // gboxLED1 to gboxLED3 and rbLed1 to rbLed3, even though the table itself is const.
        QGroupBox*& group;
        LedGroup& buttons;
    };
    const LedGroupInfo groups[] = {{"gboxLED1", " LED 1 Mode ", 1, gboxLED1, rbLed1},
                                   {"gboxLED2", " LED 2 Mode ", 2, gboxLED2, rbLed2},
                                   {"gboxLED3", " LED 3 Mode ", 3, gboxLED3, rbLed3}};
    // The first showing relabels them for the selected host mode.
    const char* const captions[kLedChoiceCount] = {
        "Led OFF",       "Level Indicator", "Host/Macro Control", "Power Indicator",
        "Macro Control", "Power Indicator", "Scroll Lock"};
    for (std::size_t column = 0; column < std::size(groups); ++column) {
        const LedGroupInfo& info = groups[column];
        info.group =
            MakeGroup(this, info.name, info.caption,
                      QRect(kLedGroupX[column], kLedGroupTop, kLedGroupWidth, kLedGroupHeight));
        // The place in the array is the LED behaviour value that SelectedLed reports, so the
        // buttons must be created in the order of the values. For LED 2 and index 3 this makes
        // rbLed2_State3 at y = 18 + 3 * 19 = 75 inside its group.
        for (int index = 0; index < kLedChoiceCount; ++index) {
            info.buttons[static_cast<std::size_t>(index)] =
                MakeRadio(info.group, QStringLiteral("rbLed%1_State%2").arg(info.led).arg(index),
                          captions[index], QRect(10, 18 + index * 19, 150, 17));
        }
    }
    // Both stay disabled until FormShow has asked for the key layout.
    gboxLED2->setEnabled(false);
    gboxLED3->setEnabled(false);
}

void TfrmParameters::CreateLowerGroups() {
    grpboxKeyRollover = MakeGroup(this, "grpboxKeyRollover", " Key Rollover ", kRolloverPlace);
    memoRollover = MakeNote(grpboxKeyRollover, "memoRollover",
                            QStringLiteral("How many keys can be \npressed down simultaneously?"),
                            QRect(8, 18, 172, 30));
    // The start value 2 is only a placeholder until FormShow puts in the keypad's own. The upper
    // limit also keeps the value within the byte that btnApplyClick stores.
    spinRollover = MakeSpin(grpboxKeyRollover, "spinRollover", 1, 6, 1, 2, QRect(8, 54, 52, 22));
    // The note above is not a buddy label, so the group's title names the field for screen
    // readers. Trimming removes the blanks that pad the title: " Key Rollover " becomes "Key
    // Rollover".
    spinRollover->setAccessibleName(grpboxKeyRollover->title().trimmed());

    gboxRs232 = MakeGroup(this, "gboxRs232", " RS232 Settings ", kRs232Place);
    lblBaudRate =
        MakeLabel(gboxRs232, "lblBaudRate", QStringLiteral("Baud Rate :"), QRect(8, 28, 80, 16));
    // Filled from the array whose size BaudRateItem checks. The position of an item is the stored
    // value, so the list must be neither sorted nor given extra items in between.
    cboxBaudRate = MakeList(gboxRs232, "cboxBaudRate",
                            {kBaudRateItems.begin(), kBaudRateItems.end()}, QRect(92, 25, 82, 22));
    lblWordFormat = MakeLabel(gboxRs232, "lblWordFormat", QStringLiteral("Word Format :"),
                              QRect(8, 64, 80, 16));
    // The items must stay in the order of kWordFormatValues, as WordFormatForItem looks the value
    // up by position.
    cboxWordFormat =
        MakeList(gboxRs232, "cboxWordFormat", {kWordFormatItems.begin(), kWordFormatItems.end()},
                 QRect(92, 61, 82, 22));
    // The buddy labels give the two lists their names for screen readers, since no accessible name
    // is set for them.
    lblBaudRate->setBuddy(cboxBaudRate);
    lblWordFormat->setBuddy(cboxWordFormat);
    const QString wordFormatHint = QStringLiteral("Data bits, parity, # stop bits");
    lblWordFormat->setToolTip(wordFormatHint);
    cboxWordFormat->setToolTip(wordFormatHint);

    gboxCharPacing = MakeGroup(this, "gboxCharPacing", " Character Pacing ", kPacingPlace);
    lblCharPacing = MakeLabel(gboxCharPacing, "lblCharPacing", QStringLiteral("Pacing (ms):"),
                              QRect(8, 36, 70, 16));
    // The step of 2 applies to the arrows and keys only; an odd number can still be typed or
    // loaded from the model.
    spinCharacterPacing =
        MakeSpin(gboxCharPacing, "spinCharacterPacing", 0, 200, 2, 2, QRect(80, 33, 48, 22));
    spinCharacterPacing->setAccessibleName(gboxCharPacing->title().trimmed());
    lblCharPacing->setBuddy(spinCharacterPacing);
    spinCharacterPacing->setToolTip(
        QStringLiteral("Pacing is the time between bytes during macro playback."));

    grpboxDownloadDelay = MakeGroup(this, "grpboxDownloadDelay", " Download Delay ", kDelayPlace);
    Label2 = MakeLabel(grpboxDownloadDelay, "Label2", QStringLiteral("Delay (ms):"),
                       QRect(8, 42, 70, 16));
    spinDownloadDelay =
        MakeSpin(grpboxDownloadDelay, "spinDownloadDelay", 0, 200, 1, 10, QRect(80, 39, 48, 22));
    spinDownloadDelay->setAccessibleName(grpboxDownloadDelay->title().trimmed());
    Label2->setBuddy(spinDownloadDelay);
    spinDownloadDelay->setToolTip(QStringLiteral("Slows download on fast PC's."));
}

void TfrmParameters::CreateHostModeGroup() {
    gboxHostMode = MakeGroup(this, "gboxHostMode", " USB Host Mode ", kHostModePlace);
    rbHostDefaultCDC = MakeRadio(gboxHostMode, QStringLiteral("rbHostDefaultCDC"),
                                 "Default (CDC Virtual COM)", QRect(8, 20, 176, 17));
    lblCdcSerialNo = MakeLabel(gboxHostMode, "lblCdcSerialNo", QStringLiteral("CDC S/N:"),
                               QRect(28, 45, 54, 16));
    spinCdcSerialNo =
        MakeSpin(gboxHostMode, "spinCdcSerialNo", 0, 9999, 1, 1, QRect(84, 42, 60, 22));
    // Named by its own label: the group's title names the host mode.
    lblCdcSerialNo->setBuddy(spinCdcSerialNo);
    // Must follow the creation of both the label and the spin box, because it uses both pointers.
    // FormShow later sets the state that fits the loaded host mode.
    EnableCdcSerialNo(false);
    rbHostOstrelPro = MakeRadio(gboxHostMode, QStringLiteral("rbHostOstrelPro"),
                                "OstrelPro Virtual COM", QRect(8, 72, 176, 17));
    rbHostHID = MakeRadio(gboxHostMode, QStringLiteral("rbHostHID"), "PC Keyboard (USB HID)",
                          QRect(8, 96, 176, 17));
    Memo1 = MakeNote(gboxHostMode, "Memo1",
                     QStringLiteral("NOTE: If an RS232 cable is \nplugged in, the unit will "
                                    "default \nto that host type."),
                     QRect(8, 128, 176, 48));
}

// The buttons are 75 wide and start 81 apart, at 284, 365 and 446, so the gaps are 6. The & in a
// caption makes the next letter its Alt shortcut.
void TfrmParameters::CreateButtons() {
    btnApply = MakeButton(this, "btnApply", "&Apply", 284);
    btnOK = MakeButton(this, "btnOK", "&OK", 365);
    btnCancel = MakeButton(this, "btnCancel", "&Cancel", 446);
    // Apply and OK have nothing to store until the first change, when EnableApply enables them.
    btnApply->setEnabled(false);
    btnOK->setEnabled(false);
}

void TfrmParameters::ConnectHandlers() {
    // A radio button reports a click when it becomes selected, by the user
    // or by the program.
    const auto onSelect = [this](QRadioButton* button, void (TfrmParameters::*handler)()) {
        // The signal comes both from the button that is switched off and from the one switched on.
        // Passing on only the checked one gives one handler call for each new choice. The handler
        // is captured by value, as the parameter is gone when the signal arrives.
        connect(button, &QRadioButton::toggled, this, [this, handler](bool checked) {
            if (checked)
                (this->*handler)();
        });
    };
    for (const LedGroup* group : {&rbLed1, &rbLed2, &rbLed3})
        for (QRadioButton* button : *group)
            onSelect(button, &TfrmParameters::rbLedClick);
    onSelect(rbHostDefaultCDC, &TfrmParameters::rbHostDefaultCDCClick);
    onSelect(rbHostOstrelPro, &TfrmParameters::rbHostOstrelProClick);
    onSelect(rbHostHID, &TfrmParameters::rbHostHIDClick);

    // The spin boxes and lists signal only when their value really changes, so setting the value
    // already shown does not enable Apply. The handlers take no argument and read nothing from the
    // signal.
    connect(spinRollover, &QSpinBox::valueChanged, this, &TfrmParameters::spinRolloverChange);
    connect(spinCharacterPacing, &QSpinBox::valueChanged, this,
            &TfrmParameters::spinCharacterPacingChange);
    connect(spinDownloadDelay, &QSpinBox::valueChanged, this,
            &TfrmParameters::spinDownloadDelayChange);
    connect(spinCdcSerialNo, &QSpinBox::valueChanged, this,
            &TfrmParameters::spinCdcSerialNumberChange);
    connect(cboxBaudRate, &QComboBox::currentIndexChanged, this,
            &TfrmParameters::cboxBaudRateChange);
    connect(cboxWordFormat, &QComboBox::currentIndexChanged, this,
            &TfrmParameters::cboxWordFormatChange);

    // Uses clicked rather than toggled, because push buttons act on each press and hold no state.
    connect(btnApply, &QPushButton::clicked, this, &TfrmParameters::btnApplyClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmParameters::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmParameters::btnCancelClick);
}

void TfrmParameters::SetTabOrder() {
    // Group by group: btnCancel, Key Rollover, LED 1, Character Pacing,
    // Download Delay, RS232 Settings, btnApply, btnOK, USB Host Mode, LED 2, LED 3.
    std::vector<QWidget*> order{btnCancel, spinRollover};
    // All seven buttons of a group are put in the chain, including the ones hidden in the serial
    // modes; Tab passes over hidden and disabled controls.
    order.insert(order.end(), rbLed1.begin(), rbLed1.end());
    order.insert(order.end(),
                 {spinCharacterPacing, spinDownloadDelay, cboxBaudRate, cboxWordFormat, btnApply,
                  btnOK, rbHostDefaultCDC, spinCdcSerialNo, rbHostOstrelPro, rbHostHID});
    order.insert(order.end(), rbLed2.begin(), rbLed2.end());
    order.insert(order.end(), rbLed3.begin(), rbLed3.end());
    // Each call links one neighbouring pair, so 33 controls take 32 calls. Writing i + 1 < size
    // avoids subtracting from an unsigned size.
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

} // namespace tarvo
