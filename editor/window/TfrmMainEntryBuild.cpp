// Building the code entry area of the main window: LED buttons, delay
// controls, the on-screen PC keyboard and manual byte entry.
#include "desktop/PaletteColours.h"
#include "editor/model/KeyboardStateSource.h"
#include "editor/window/ManualInputValidator.h"
#include "editor/window/Pictures.h"
#include "editor/window/PlacedLabel.h"
#include "editor/window/TfrmMain.h"
#include "editor/window/WindowColours.h"
#include "editor/window/logic/EntryCommands.h"
#include "editor/window/logic/PcKeyboardLayout.h"

#include <QAction>
#include <QButtonGroup>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

namespace tarvo::editor {

namespace {

// Creates the controls for entering codes, places them at fixed pixel positions inside one frame
// and connects them to their handlers. BuildEntryArea makes the frame and hands it to four
// builders, which put LED buttons and delay controls on the left, the on-screen keyboard in the
// middle and manual entry on the right. Keys and LED menu items carry a number in a "tag"
// property, and a click sends a code made from it to AddData; modifier keys change a session flag
// instead. SetUpKeyboardUse reads the pointers stored here, so it has to run after BuildEntryArea.
constexpr QRect kEntryArea(4, 286, 747, 212);
constexpr int kControlsTop = 28;
// The left column is 128 wide from x = 8 and so ends at 136, eight pixels short of the keyboard.
constexpr int kKeyboardLeft = 144;
constexpr int kKeyWidth = 25; // one key; positions come in quarters of it
constexpr int kKeyRowHeight = 28;
constexpr int kKeyGap = 2;
constexpr int kManualLeft = 642;

// The length is passed along because a string_view need not end in a null character. A label "A&B"
// becomes "A&&B", which the button draws as "A&B".
QString ButtonText(std::string_view label) {
    // '&' would mark a mnemonic.
    return QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()))
        .replace(QLatin1Char('&'), QLatin1String("&&"));
}

// BuildLedButtons passes 1 to 3, so the default case is the colour of LED 3.
QColor LedColour(int led) {
    switch (led) {
    case 1:
        return QColor(220, 30, 30);
    case 2:
        return QColor(30, 180, 50);
    default:
        return QColor(240, 190, 20);
    }
}

// Any flag other than the four Shift and Ctrl latches falls through to the Caps Lock name, so a
// further latch needs a case of its own or two buttons will share an object name.
const char* ModifierName(std::uint8_t flag) {
    switch (flag) {
    case kLatchLShift:
        return "btnLShift";
    case kLatchRShift:
        return "btnRShift";
    case kLatchLCtrl:
        return "btnLCtrl";
    case kLatchRCtrl:
        return "btnRCtrl";
    default:
        return "btnCapsLock";
    }
}

} // namespace

void TfrmMain::BuildEntryArea() {
    auto* area = new QFrame(this);
    area->setObjectName(QStringLiteral("panelEntry"));
    area->setGeometry(kEntryArea);
    area->setFrameStyle(QFrame::Box | QFrame::Plain);

    lblInstructions = MakePlacedLabel(
        area, QStringLiteral("Click on any key below or type on PC keyboard (green keys only)"),
        QRect(8, 5, kEntryArea.width() - 16, 18));
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    QFont bold = lblInstructions->font();
    bold.setBold(true);
    lblInstructions->setFont(bold);

    BuildLedButtons(area);
    BuildDelayControls(area);
    BuildPcKeyboard(area);
    BuildManualEntry(area);
}

// Works in two passes: the first makes the three buttons and an empty menu for each, the second
// spreads the flat list from LedMenuItems over those menus by the item's LED number. LEDs count
// from 1 and the arrays from 0, hence led - 1 throughout.
void TfrmMain::BuildLedButtons(QWidget* area) {
    for (int led = 1; led <= 3; ++led) {
        auto* button = new QToolButton(area);
        button->setObjectName(QStringLiteral("btnLED%1").arg(led));
        button->setText(QStringLiteral("LED%1").arg(led));
        button->setIcon(LedPicture(LedColour(led)));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setGeometry(8 + (led - 1) * 44, kControlsTop, 40, 44);
        // SetUpKeyboardUse installs the filter on other buttons but not on these, and
        // KeyboardUseKeyPress has a branch that opens their menus on Enter and Space.
        button->installEventFilter(this);
        ledButtons_[static_cast<std::size_t>(led - 1)] = button;

        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("popmenuLED%1").arg(led));
        ledMenus_[static_cast<std::size_t>(led - 1)] = menu;
        connect(button, &QToolButton::clicked, this,
                [this, led] { LedButtonClick(led, QCursor::pos() + QPoint(5, 0)); });
    }
    // These names go by an item's place in the whole list, not by its caption: the item at
    // position 4 gets 4 % 3 = 1, "On". The list must therefore keep the order off, on, flash for
    // each LED, or the object names no longer fit the items.
    const char* const kItemNames[] = {"Off", "On", "Flash"};
    int position = 0;
    for (const LedMenuItem& item : LedMenuItems()) {
        QMenu* menu = ledMenus_[static_cast<std::size_t>(item.led - 1)];
        QAction* action = menu->addAction(ButtonText(item.caption));
        action->setObjectName(QStringLiteral("mnuLED%1%2")
                                  .arg(item.led)
                                  .arg(QLatin1String(kItemNames[position++ % 3])));
        action->setProperty("tag", item.tag);
        const int tag = item.tag;
        connect(action, &QAction::triggered, this, [this, tag] { AddData(kLedCommandBase + tag); });
    }
}

void TfrmMain::BuildDelayControls(QWidget* area) {
    btnDelay = new QToolButton(area);
    btnDelay->setObjectName(QStringLiteral("btnDelay"));
    btnDelay->setText(QStringLiteral("Delay"));
    btnDelay->setIcon(DelayPicture(btnDelay->palette().color(QPalette::Button)));
    btnDelay->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnDelay->setToolTip(QStringLiteral("3 byte Delay command"));
    // PcKeyClick recognises this tag and replaces it with the delay command for the slider's
    // current position.
    btnDelay->setProperty("tag", kDelayButtonTag);
    btnDelay->setGeometry(8, kControlsTop + 54, 128, 26);
    connect(btnDelay, &QToolButton::clicked, this, [this] { PcKeyClick(btnDelay); });

    lblDelayValue = MakePlacedLabel(area, QString(), QRect(8, kControlsTop + 132, 128, 16));
    lblDelayValue->setObjectName(QStringLiteral("lblDelayValue"));
    lblDelayValue->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QFont bold = lblDelayValue->font();
    bold.setBold(true);
    lblDelayValue->setFont(bold);

    // The label and btnDelay are made before the slider because TrackBarDelayChange writes to the
    // label and the accessible name is taken from the button's text.
    TrackBarDelay = new QSlider(Qt::Horizontal, area);
    TrackBarDelay->setObjectName(QStringLiteral("TrackBarDelay"));
    TrackBarDelay->setAccessibleName(btnDelay->text());
    TrackBarDelay->setRange(kDelayMinimum, kDelayMaximum);
    TrackBarDelay->setTickInterval(kDelayTickInterval);
    TrackBarDelay->setTickPosition(QSlider::TicksBelow);
    TrackBarDelay->setGeometry(8, kControlsTop + 86, 128, 28);
    connect(TrackBarDelay, &QSlider::valueChanged, this, &TfrmMain::TrackBarDelayChange);
    TrackBarDelay->setValue(kDelayStart);
    // setValue emits nothing when the slider already stands at that value, so the direct call
    // makes sure the label and tool tip are filled at the start.
    TrackBarDelayChange(TrackBarDelay->value());

    // The two end captions are fixed text and do not follow kDelayMinimum and kDelayMaximum; a
    // change of the range needs a change here too.
    MakePlacedLabel(area, QStringLiteral("4ms"), QRect(8, kControlsTop + 114, 50, 16));
    auto* right =
        MakePlacedLabel(area, QStringLiteral("500ms"), QRect(86, kControlsTop + 114, 50, 16));
    right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Makes one button for each entry of OnScreenKeyboard. Entries with a latch flag become checkable
// modifier buttons, the others send their key number through PcKeyClick.
void TfrmMain::BuildPcKeyboard(QWidget* area) {
    QFont keyFont = font();
    // Scaling needs a window font sized in points: pointSizeF gives -1 for one sized in pixels.
    keyFont.setPointSizeF(keyFont.pointSizeF() * 0.8);
    // Outlines, not the small bitmap sizes some faces carry: those of Wine's
    // Tahoma lack glyphs, which showed as gaps in the key captions.
    keyFont.setStyleStrategy(QFont::PreferAntialias);
    for (const OnScreenKey& key : OnScreenKeyboard()) {
        auto* button = new QToolButton(area);
        button->setText(ButtonText(key.label));
        button->setFont(keyFont);
        button->setProperty("tag", key.keyNumber);
        const int left = kKeyboardLeft + key.x4 * kKeyWidth / 4;
        // The right edge is computed from the sum in quarters, not by adding a rounded width, so
        // neighbours meet without drift. With x4 = 3 and width4 = 5 the edges are 144 + 18 = 162
        // and 144 + 50 = 194; the button is 30 wide after the gap, and a key at x4 = 8 starts at
        // 194.
        const int right = kKeyboardLeft + (key.x4 + key.width4) * kKeyWidth / 4;
        button->setGeometry(left, kControlsTop + key.row * kKeyRowHeight, right - left - kKeyGap,
                            key.height * kKeyRowHeight - kKeyGap);
        // Modifier keys are added as well, before the branch below skips the rest.
        // SetUpKeyboardUse takes the Tab order from this list, so the order of the layout table
        // matters.
        pcKeys_.push_back(button);
        button->setAccessibleName(QString::fromStdString(SpokenKeyName(key)));
        if (!key.hint.empty())
            button->setToolTip(ButtonText(key.hint));
        if (key.latchFlag != 0) {
            button->setObjectName(QLatin1String(ModifierName(key.latchFlag)));
            button->setCheckable(true);
            // ModifierButtonClick finds the flag by searching this map for the button, and
            // UpdateKeyboard looks up the Shift and Ctrl flags with at(), so the layout must
            // contain those four keys.
            modifierButtons_[key.latchFlag] = button;
            connect(button, &QToolButton::clicked, this,
                    [this, button](bool down) { ModifierButtonClick(button, down); });
            continue;
        }
        // The number is padded to three digits: key number 7 gives "PcKey007".
        button->setObjectName(
            QStringLiteral("PcKey%1").arg(key.keyNumber, 3, 10, QLatin1Char('0')));
        if (key.green) {
            QPalette palette = button->palette();
            palette.setColor(QPalette::Button, CharacterKeyGreen());
            // The green stays in a dark palette; the caption reads on it.
            palette.setColor(QPalette::ButtonText,
                             LegibleOn(palette.color(QPalette::ButtonText), CharacterKeyGreen()));
            button->setPalette(palette);
        }
        connect(button, &QToolButton::clicked, this, [this, button] { PcKeyClick(button); });
    }
}

void TfrmMain::BuildManualEntry(QWidget* area) {
    MakePlacedLabel(area, QStringLiteral("Enter data"), QRect(kManualLeft, kControlsTop, 100, 16));
    MakePlacedLabel(area, QStringLiteral("manually:"),
                    QRect(kManualLeft, kControlsTop + 16, 100, 16));

    edManualInput = new QLineEdit(area);
    edManualInput->setObjectName(QStringLiteral("edManualInput"));
    // The caption is on two labels; the field is named by both.
    edManualInput->setAccessibleName(QStringLiteral("Enter data manually"));
    edManualInput->setGeometry(kManualLeft, kControlsTop + 36, 44, 24);
    // setValidator does not take ownership; the validator is freed with the field, its parent. It
    // must exist before SetManualBase is called below.
    manualValidator_ = new ManualInputValidator(edManualInput);
    edManualInput->setValidator(manualValidator_);
    edManualInput->installEventFilter(this);

    spdbtnInsert = new QToolButton(area);
    spdbtnInsert->setObjectName(QStringLiteral("spdbtnInsert"));
    spdbtnInsert->setText(QStringLiteral("Insert"));
    spdbtnInsert->setGeometry(kManualLeft + 48, kControlsTop + 36, 50, 24);
    connect(spdbtnInsert, &QToolButton::clicked, this, &TfrmMain::spdbtnInsertClick);

    rbDecimal = new QRadioButton(QStringLiteral("Decimal"), area);
    rbDecimal->setObjectName(QStringLiteral("rbDecimal"));
    rbDecimal->setGeometry(kManualLeft, kControlsTop + 68, 100, 20);
    rbHexadecimal = new QRadioButton(QStringLiteral("Hexadecimal"), area);
    rbHexadecimal->setObjectName(QStringLiteral("rbHexadecimal"));
    rbHexadecimal->setGeometry(kManualLeft, kControlsTop + 90, 100, 20);
    auto* group = new QButtonGroup(area);
    group->addButton(rbDecimal);
    group->addButton(rbHexadecimal);
    // Checked before the signals are connected, so no handler runs for it and SetManualBase is
    // called directly to set up the validator and maximum length.
    rbDecimal->setChecked(true);
    SetManualBase(NumberBase::Decimal);
    // A change of base toggles both radio buttons; testing for on lets just the newly chosen one
    // act. SetManualBase also empties the field, so text typed in one base is not read in the
    // other.
    connect(rbDecimal, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            SetManualBase(NumberBase::Decimal);
    });
    connect(rbHexadecimal, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            SetManualBase(NumberBase::Hexadecimal);
    });
}

} // namespace tarvo::editor
