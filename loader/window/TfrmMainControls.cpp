// The controls of the loader's main window, at their places.

#include "loader/window/TfrmMain.h"

#include "loader/window/DrawnControls.h"
#include "loader/window/MenuButtonImages.h"

#include "desktop/FixedPitchFont.h"
#include "desktop/PaletteColours.h"
#include <QAction>

#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace tarvo::loader {

namespace {

// The groups below stand at fixed places and the first one starts at y 47, six pixels under the
// bar's 41. A taller bar means moving every group down.
constexpr int kToolBarHeight = 41;
// A button's 36 pixels and the layout's 2-pixel margins above and below make 40, which fits the
// bar's height of 41. The separators take the same height.
constexpr QSize kToolButtonSize(60, 36);
constexpr QSize kToolImageSize(16, 16);
constexpr int kStartupIntervalMs = 1000;
constexpr int kEditHeight = 21;
constexpr int kLabelLeft = 6;
// A label runs from 6 to 68, one pixel short of the boxes at 69. A caption that needs more room
// passes its own width.
constexpr int kLabelWidth = 62;
// The boxes start right of the labels and end 8 pixels inside their group.
constexpr int kBoxLeft = 69;
constexpr int kLabelHeight = 16;

// The face of the tool bar and of the read-only boxes, where the palette's
// text reads on it; a dark palette's own button face otherwise.
const QColor kFaceGrey(240, 240, 240);

// `textRole` is the text that will be drawn on the result, ButtonText for the tool bar and Text
// for the boxes, because a palette may give the two different colours.
QColor FaceGrey(const QPalette& palette, QPalette::ColorRole textRole) {
    return BackgroundFor(kFaceGrey, palette, textRole, QPalette::Button);
}

// Makes one command button, owned by the bar and added at its right end, so the order of the calls
// is the order on screen.
QToolButton* MakeToolButton(QToolBar* bar, const char* name, const QString& caption,
                            MenuButtonImage image, const QString& hint, bool hintShown,
                            bool dropDown = false) {
    QToolButton* button = dropDown ? new DropDownToolButton(bar) : new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    // The icon is made for the bar's Window colour as it is at this moment, so the bar needs its
    // final palette before the first button is made.
    button->setIcon(MenuButtonIcon(image, bar->palette().color(QPalette::Window)));
    button->setIconSize(kToolImageSize);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    // Tab reaches every command; a click leaves the focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    button->setFixedSize(kToolButtonSize);
    // A hint that is not shown is kept as the status tip: the window has no
    // status bar, so it stays out of sight.
    if (hintShown)
        button->setToolTip(hint);
    else
        button->setStatusTip(hint);
    bar->addWidget(button);
    return button;
}

// A caption that stays without '&' gets its Alt key as the button's shortcut:
// a screen reader reads it as the button's key binding, and the description
// (the hint) says it too.
void GiveAltKey(QToolButton* button, Qt::Key key) {
    // Setting a button's text replaces its shortcut with the caption's '&' letter, or clears it
    // when there is none. The key therefore has to be given after the caption.
    const QKeySequence sequence(Qt::ALT | key);
    button->setShortcut(sequence);
    // MakeToolButton put the hint in one of two places, and an empty tool tip means it is in the
    // status tip. Exit, whose hint is not shown, thus still gets "Close Wirefeed (Alt+X)" where
    // the platform writes the key that way.
    const QString hint = button->toolTip().isEmpty() ? button->statusTip() : button->toolTip();
    button->setAccessibleDescription(
        QStringLiteral("%1 (%2)").arg(hint, sequence.toString(QKeySequence::NativeText)));
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y,
                  int width = kLabelWidth) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(x, y, width, kLabelHeight);
    return label;
}

void MakeGrey(QWidget* box) {
    QPalette grey = box->palette();
    // Base is the colour that edit fields fill their background with. Set without a colour group,
    // it holds for the active, inactive and disabled states alike.
    grey.setColor(QPalette::Base, FaceGrey(grey, QPalette::Text));
    box->setPalette(grey);
}

QLineEdit* MakeBox(QWidget* parent, const char* name, int x, int y, int width) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    // Tab reaches it, so a keyboard or screen-reader user can read it.
    box->setFocusPolicy(Qt::StrongFocus);
    box->setGeometry(x, y, width, kEditHeight);
    MakeGrey(box);
    return box;
}

// A screen reader names a field by the label before it: the label is its buddy
// and its text, without the colon and blanks, its accessible name.
void NameByLabel(QLabel* label, QWidget* field) {
    label->setBuddy(field);
    // The blanks go first, as a caption may end in one after the colon: "Bootloader: " becomes
    // "Bootloader:", then "Bootloader". Testing for the colon on the raw text would miss it.
    QString name = label->text().trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    field->setAccessibleName(name.trimmed());
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& title, const QRect& place) {
    auto* group = new EtchedGroupBox(title, parent);
    group->setObjectName(QString::fromLatin1(name));
    group->setGeometry(place);
    return group;
}

} // namespace

// Fills in the control pointers, so it has to run before ConnectHandlers or any handler that uses
// them. Qt's default Tab order follows the order of creation, so moving these calls also changes
// how Tab walks through the window.
void TfrmMain::CreateControls() {
    CreateToolBar();
    CreateFileGroup();
    CreateConnectionGroup();
    CreateKeypadGroup();
    CreateProgressGroup();

    // Created here but not started. Once started it fires a single time, after one second.
    TimerStartup = new QTimer(this);
    TimerStartup->setObjectName(QStringLiteral("TimerStartup"));
    TimerStartup->setInterval(kStartupIntervalMs);
    TimerStartup->setSingleShot(true);
}

void TfrmMain::CreateToolBar() {
    ToolBar1 = new FramedToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    // The bar is placed by hand, not by a layout, and takes the window's width as it is now. The
    // window needs its size before this runs.
    ToolBar1->setGeometry(0, 0, width(), kToolBarHeight);
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(kToolImageSize);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // A right click on the bar ends here and is not passed on to the window as a request for a
    // context menu.
    ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    // The buttons and separators side by side, inside the frame.
    ToolBar1->layout()->setContentsMargins(2, 2, 2, 2);
    // Without spacing, six buttons of 60, separators of 55, 8, 55 and 8 and the two side margins
    // add up to 490 pixels. Any spacing would widen the row.
    ToolBar1->layout()->setSpacing(0);
    // The palette comes before the buttons because each of them reads the Window colour from it
    // for its icon.
    QPalette face = ToolBar1->palette();
    face.setColor(QPalette::Window, FaceGrey(face, QPalette::ButtonText));
    ToolBar1->setPalette(face);
    // Has Qt paint the Window colour set above behind the buttons.
    ToolBar1->setAutoFillBackground(true);

    btnOpen =
        MakeToolButton(ToolBar1, "btnOpen", QStringLiteral("&Open File"), MenuButtonImage::Open,
                       QStringLiteral("Open User EE file or ROM file"), false);
    ToolButton3 = new ToolSeparator("ToolButton3", 55, kToolButtonSize.height(), false, ToolBar1);
    ToolBar1->addWidget(ToolButton3);
    ToolButton4 = new ToolSeparator("ToolButton4", 8, kToolButtonSize.height(), true, ToolBar1);
    ToolBar1->addWidget(ToolButton4);
    btnPort = MakeToolButton(ToolBar1, "btnPort", QStringLiteral("Port Setup"),
                             MenuButtonImage::PortSetup,
                             QStringLiteral("Change port settings / Ping Ostrel"), true, true);
    btnDownload =
        MakeToolButton(ToolBar1, "btnDownload", QStringLiteral("&Download"),
                       MenuButtonImage::Download, QStringLiteral("Download file to keypad"), true);
    btnReboot = MakeToolButton(
        ToolBar1, "btnReboot", QStringLiteral("Reboot"), MenuButtonImage::Reboot,
        QStringLiteral("Return Ostrel ROM to factory defaults - Requires v4+"), true);
    btnEraseNv =
        MakeToolButton(ToolBar1, "btnEraseNv", QStringLiteral("Erase Mem"), MenuButtonImage::Erase,
                       QStringLiteral("Erase custom key defintions"), true);
    ToolButton1 = new ToolSeparator("ToolButton1", 55, kToolButtonSize.height(), false, ToolBar1);
    ToolBar1->addWidget(ToolButton1);
    ToolButton6 = new ToolSeparator("ToolButton6", 8, kToolButtonSize.height(), true, ToolBar1);
    ToolBar1->addWidget(ToolButton6);
    btnExit = MakeToolButton(ToolBar1, "btnExit", QStringLiteral("Exit"), MenuButtonImage::Exit,
                             QStringLiteral("Close Wirefeed"), false);

    // Open File and Download carry their '&' in the caption; the others keep
    // theirs as they are and take a letter of their own.
    GiveAltKey(btnPort, Qt::Key_P);
    // A letter used twice in one window makes the shortcut ambiguous, so P, R, E and X keep clear
    // of the O and D that come from the captions.
    GiveAltKey(btnReboot, Qt::Key_R);
    GiveAltKey(btnEraseNv, Qt::Key_E);
    GiveAltKey(btnExit, Qt::Key_X);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    mnuPortSettings = PopupMenu1->addAction(QStringLiteral("Port &Settings"));
    mnuPortSettings->setObjectName(QStringLiteral("mnuPortSettings"));
    mnuPingOstrel = PopupMenu1->addAction(QStringLiteral("Ping &Keypad"));
    mnuPingOstrel->setObjectName(QStringLiteral("mnuPingOstrel"));
    // setMenu does not take ownership; the menu belongs to the window, its parent.
    btnPort->setMenu(PopupMenu1);
    // A press opens the menu at once and the button sends no click of its own. That is why
    // ConnectHandlers connects the two menu entries and not btnPort.
    btnPort->setPopupMode(QToolButton::InstantPopup);
}

void TfrmMain::CreateFileGroup() {
    gboxFile = MakeGroup(this, "gboxFile", QStringLiteral(" File "), QRect(8, 47, 480, 92));
    lblFilename = MakeLabel(gboxFile, "lblFilename", QStringLiteral("File Name:"), kLabelLeft, 19);
    memoFileName = new QPlainTextEdit(gboxFile);
    memoFileName->setObjectName(QStringLiteral("memoFileName"));
    memoFileName->setReadOnly(true);
    memoFileName->setFocusPolicy(Qt::StrongFocus);
    // The box ends at 69 + 403 = 472, 8 pixels inside the 480-pixel group.
    memoFileName->setGeometry(kBoxLeft, 16, 403, 40);
    memoFileName->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memoFileName->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A path can be one long run without blanks, so it may break at any character. With both
    // scroll bars off, an unbroken line would run out of sight.
    memoFileName->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    memoFileName->document()->setDocumentMargin(2);
    MakeGrey(memoFileName);
    lblFileType = MakeLabel(gboxFile, "lblFileType", QStringLiteral("File Type:"), kLabelLeft, 65);
    edFileType = MakeBox(gboxFile, "edFileType", kBoxLeft, 62, 403);
    NameByLabel(lblFilename, memoFileName);
    NameByLabel(lblFileType, edFileType);
}

void TfrmMain::CreateConnectionGroup() {
    gboxPort = MakeGroup(this, "gboxPort", QStringLiteral(" Connection  "), QRect(8, 145, 480, 48));
    lblComPort = MakeLabel(gboxPort, "lblComPort", QStringLiteral("COM Port:"), kLabelLeft, 21);
    edComPort = MakeBox(gboxPort, "edComPort", kBoxLeft, 18, 183);
    // The first box ends at 69 + 183 = 252, leaving a gap of 8 before this one, which ends at 260
    // + 212 = 472 like the file boxes above.
    edComPort2 = MakeBox(gboxPort, "edComPort2", 260, 18, 212);
    NameByLabel(lblComPort, edComPort);
    // The connection type has no label of its own: the group names it.
    edComPort2->setAccessibleName(gboxPort->title().trimmed());
}

void TfrmMain::CreateKeypadGroup() {
    gboxDevice = MakeGroup(this, "gboxDevice", QStringLiteral(" Keypad "), QRect(8, 201, 480, 74));
    lblVersion = MakeLabel(gboxDevice, "lblVersion", QStringLiteral("Version:"), kLabelLeft, 21);
    edVersion1 = MakeBox(gboxDevice, "edVersion1", kBoxLeft, 18, 183);
    edFirmware = MakeBox(gboxDevice, "edFirmware", 260, 18, 25);
    edFirmware->setAlignment(Qt::AlignCenter);
    // The row is 69 to 252, 260 to 285 and 293 to 472, with gaps of 8. A change to one width has
    // to be made up in its neighbours.
    edVersion2 = MakeBox(gboxDevice, "edVersion2", 293, 18, 179);
    lblBootloader =
        MakeLabel(gboxDevice, "lblBootloader", QStringLiteral("Bootloader: "), kLabelLeft, 48);
    edBootloader = MakeBox(gboxDevice, "edBootloader", kBoxLeft, 45, 183);
    // This caption is longer than the others, hence the width of 76: it ends at 334, two pixels
    // before its box at 336.
    lblUserMemory =
        MakeLabel(gboxDevice, "lblUserMemory", QStringLiteral("User Memory: "), 258, 48, 76);
    edNV = MakeBox(gboxDevice, "edNV", 336, 45, 136);
    NameByLabel(lblVersion, edVersion1);
    NameByLabel(lblBootloader, edBootloader);
    NameByLabel(lblUserMemory, edNV);
    // The two boxes right of the version have no label: named by what they show.
    edFirmware->setAccessibleName(QStringLiteral("Firmware"));
    edVersion2->setAccessibleName(QStringLiteral("Model"));
}

void TfrmMain::CreateProgressGroup() {
    gboxProgress =
        MakeGroup(this, "gboxProgress", QStringLiteral(" Progress "), QRect(8, 281, 480, 184));
    memoProgress = new QPlainTextEdit(gboxProgress);
    memoProgress->setObjectName(QStringLiteral("memoProgress"));
    memoProgress->setReadOnly(true);
    memoProgress->setGeometry(11, 18, 458, 129);
    memoProgress->setFont(FixedPitchFont(8));
    // A scroll bar that is there from the start keeps the text width the same, so lines already in
    // the log do not wrap anew when it fills up.
    memoProgress->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memoProgress->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memoProgress->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Text added by the program would otherwise be kept a second time in the undo history, which
    // grows with the log.
    memoProgress->setUndoRedoEnabled(false);

    ProgressBar1 = new QProgressBar(gboxProgress);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(11, 155, 458, 17);
    // A range of 0 to 0 would show Qt's moving busy indicator, so the maximum is 1 until the
    // session sets a real one.
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    memoProgress->setAccessibleName(QStringLiteral("Progress log"));
    ProgressBar1->setAccessibleName(gboxProgress->title().trimmed());
}

// Needs every control from CreateControls. Connecting a null sender makes no connection and gives
// no more than a warning at run time, so a control created later would stay dead.
void TfrmMain::ConnectHandlers() {
    connect(btnOpen, &QToolButton::clicked, this, &TfrmMain::btnOpenClick);
    connect(btnDownload, &QToolButton::clicked, this, &TfrmMain::btnDownloadClick);
    connect(btnReboot, &QToolButton::clicked, this, &TfrmMain::btnRebootClick);
    connect(btnEraseNv, &QToolButton::clicked, this, &TfrmMain::btnEraseNvClick);
    connect(btnExit, &QToolButton::clicked, this, &TfrmMain::btnExitClick);
    connect(mnuPortSettings, &QAction::triggered, this, &TfrmMain::mnuPortSettingsClick);
    connect(mnuPingOstrel, &QAction::triggered, this, &TfrmMain::mnuPingOstrelClick);
    connect(TimerStartup, &QTimer::timeout, this, &TfrmMain::TimerStartupTimer);
}

} // namespace tarvo::loader
