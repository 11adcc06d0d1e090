// Building the upper part of the main window: tool bar, layout chooser, keypad
// picture, level tabs, macro header and grid.
#include "desktop/PaletteColours.h"
#include "editor/window/KeyButton.h"
#include "editor/window/Pictures.h"
#include "editor/window/PlacedLabel.h"
#include "editor/window/TfrmMain.h"
#include "editor/window/WindowColours.h"
#include "editor/window/logic/GridCells.h"
#include "editor/window/logic/KeypadLayout.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QStyle>
#include <QTabBar>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace tarvo::editor {

namespace {

// The upper window is laid out by fixed pixel positions that must be moved together. The bar fills
// 0 to 53, the rule under it 54 and 55, the level area starts at 58 and the layout buttons take 60
// to 81, above the keypad at 88.
constexpr int kToolBarHeight = 54;
constexpr int kLayoutChooserTop = 60;
constexpr int kKeyPanelTop = 88;
// One margin at the top and bottom, a pitch from each row to the next, and one button for the last
// row, which has no pitch after it. BuildKeyPanel places the buttons by the same sum.
constexpr int kKeyPanelHeight =
    2 * kKeyButtonMargin + (kKeypadRows - 1) * kKeyButtonPitch + kKeyButtonSize;
constexpr int kLevelAreaLeft = 262;
constexpr int kLevelAreaTop = 58;
constexpr int kLevelAreaWidth = 487;
constexpr int kLevelAreaHeight = 222;
// The port panel sits at the right end of the tab row, which leaves 487 - 200 = 287 pixels for the
// tabs. Wider tabs would run under it.
constexpr int kPortPanelWidth = 200;
constexpr int kPageMargin = 6;
// The lowest row of the macro header starts at 38 and is 22 high, so it ends at 60 and leaves 4
// pixels to the frame.
constexpr int kHeaderHeight = 64;

// Returns the button unconnected; BuildToolBar connects it or gives it a menu. The picture is made
// for the bar's background colour, which is read once, here.
QToolButton* MakeToolButton(QToolBar* bar, const char* name, const QString& caption,
                            ToolPicture picture) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setIcon(ToolBarPicture(picture, bar->palette().color(bar->backgroundRole())));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    // The bar lays its widgets out in the order they are added, so the order of the calls in
    // BuildToolBar is the order on the screen.
    bar->addWidget(button);
    return button;
}

// The gap that separates groups of tool buttons.
void AddGap(QToolBar* bar) {
    auto* gap = new QWidget(bar);
    gap->setFixedWidth(12);
    bar->addWidget(gap);
}

// Keys of the window, wherever the focus is, that run `handler`.
void AddWindowShortcut(QWidget* window, const char* name, const QList<QKeySequence>& keys,
                       const std::function<void()>& handler) {
    auto* action = new QAction(window);
    action->setObjectName(QLatin1String(name));
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    // The window is the connection's context object as well as the action's parent, so the
    // handler, which captures the window, cannot be called once the window is gone.
    QObject::connect(action, &QAction::triggered, window, handler);
    // An action that is in no menu has working keys only after it has been added to a widget.
    window->addAction(action);
}

// The keys of a command: the platform's own, and `usual` where it has none.
QList<QKeySequence> KeysOf(QKeySequence::StandardKey command, const QKeySequence& usual) {
    // A platform may bind several key sequences to one command, and they are all kept. The usual
    // keys are a replacement for an empty list, not an addition to a filled one.
    QList<QKeySequence> keys = QKeySequence::keyBindings(command);
    if (keys.isEmpty())
        keys << usual;
    return keys;
}

} // namespace

// Places the buttons first, then hangs the two menus on theirs, and connects everything last,
// because the menu actions held in local variables are needed for that.
void TfrmMain::BuildToolBar() {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    // Takes the window's width as it is now, so the window must have its size before this runs.
    // The rule at the end of this method depends on it in the same way.
    ToolBar1->setGeometry(0, 0, width(), kToolBarHeight);
    ToolBar1->setIconSize(QSize(24, 24));
    // The window is a plain QWidget and not a QMainWindow, so no main window layout places the
    // bar; it stays where setGeometry put it.
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);

    ToolBtnNew = MakeToolButton(ToolBar1, "ToolBtnNew", QStringLiteral("New"), ToolPicture::New);
    AddGap(ToolBar1);
    ToolBtnOpen =
        MakeToolButton(ToolBar1, "ToolBtnOpen", QStringLiteral("Open"), ToolPicture::Open);
    ToolBtnSave =
        MakeToolButton(ToolBar1, "ToolBtnSave", QStringLiteral("Save"), ToolPicture::Save);
    ToolBtnSaveAs =
        MakeToolButton(ToolBar1, "ToolBtnSaveAs", QStringLiteral("Save As"), ToolPicture::SaveAs);
    AddGap(ToolBar1);
    ToolBtnParameters = MakeToolButton(ToolBar1, "ToolBtnParameters", QStringLiteral("Properties"),
                                       ToolPicture::Properties);
    AddGap(ToolBar1);
    btnLinkpick =
        MakeToolButton(ToolBar1, "btnLinkpick", QStringLiteral("Set Port"), ToolPicture::SetPort);
    ToolBtnDownload = MakeToolButton(ToolBar1, "ToolBtnDownload", QStringLiteral("Download"),
                                     ToolPicture::Download);
    ToolButtonTest =
        MakeToolButton(ToolBar1, "ToolButtonTest", QStringLiteral("Test"), ToolPicture::Test);
    AddGap(ToolBar1);
    ToolBtnHelp =
        MakeToolButton(ToolBar1, "ToolBtnHelp", QStringLiteral("Help"), ToolPicture::Help);
    ToolButtonKeyLabels = MakeToolButton(ToolBar1, "ToolButtonKeyLabels",
                                         QStringLiteral("Key Labels"), ToolPicture::KeyLabels);

    // QToolButton::setMenu does not take ownership of a menu, so this one and the Key Labels menu
    // have the window as their parent.
    popmenuHelp = new QMenu(this);
    popmenuHelp->setObjectName(QStringLiteral("popmenuHelp"));
    QAction* gettingStarted = popmenuHelp->addAction(QStringLiteral("&Getting Started"));
    gettingStarted->setObjectName(QStringLiteral("mnuGettingStarted"));
    QAction* userManual = popmenuHelp->addAction(QStringLiteral("&User Manual"));
    userManual->setObjectName(QStringLiteral("mnuUserManual"));
    QAction* about = popmenuHelp->addAction(QStringLiteral("&About Keywright"));
    about->setObjectName(QStringLiteral("mnuAbout"));
    ToolBtnHelp->setMenu(popmenuHelp);
    // With InstantPopup a press opens the menu at once and the button has no action of its own,
    // which is why no click handler is connected to it below.
    ToolBtnHelp->setPopupMode(QToolButton::InstantPopup);

    // Key Labels drops down the label sheet of this definition and the keycap
    // documents; the button itself runs neither.
    popmenuKeyLabels = new QMenu(this);
    popmenuKeyLabels->setObjectName(QStringLiteral("popmenuKeyLabels"));
    popmenuKeyLabels->setAccessibleName(QStringLiteral("Key Labels"));
    mnuPrintLabels =
        popmenuKeyLabels->addAction(QStringLiteral("&Print Labels for This Definition\u2026"));
    mnuPrintLabels->setObjectName(QStringLiteral("mnuPrintLabels"));
    QAction* keycapDocuments =
        popmenuKeyLabels->addAction(QStringLiteral("&Open Keycap Documents\u2026"));
    keycapDocuments->setObjectName(QStringLiteral("mnuOpenKeycapDocuments"));
    ToolButtonKeyLabels->setMenu(popmenuKeyLabels);
    ToolButtonKeyLabels->setPopupMode(QToolButton::InstantPopup);
    ToolButtonKeyLabels->setAccessibleDescription(
        QStringLiteral("Print labels for this definition, or open the keycap documents"));

    connect(ToolBtnNew, &QToolButton::clicked, this, &TfrmMain::ToolBtnNewClick);
    connect(ToolBtnOpen, &QToolButton::clicked, this, &TfrmMain::ToolBtnOpenClick);
    connect(ToolBtnSave, &QToolButton::clicked, this, &TfrmMain::ToolBtnSaveClick);
    connect(ToolBtnSaveAs, &QToolButton::clicked, this, &TfrmMain::ToolBtnSaveAsClick);
    connect(ToolBtnParameters, &QToolButton::clicked, this, &TfrmMain::ToolBtnParametersClick);
    connect(btnLinkpick, &QToolButton::clicked, this, &TfrmMain::btnLinkpickClick);
    connect(ToolBtnDownload, &QToolButton::clicked, this, &TfrmMain::ToolBtnDownloadClick);
    connect(ToolButtonTest, &QToolButton::clicked, this, &TfrmMain::ToolButtonTestClick);
    connect(mnuPrintLabels, &QAction::triggered, this, &TfrmMain::PrintLabelsClick);
    // The slot has the name of the tool button, but it is this menu item that runs it; the button
    // just opens the menu.
    connect(keycapDocuments, &QAction::triggered, this, &TfrmMain::ToolButtonKeyLabelsClick);
    connect(gettingStarted, &QAction::triggered, this, &TfrmMain::HelpGettingStartedClick);
    connect(userManual, &QAction::triggered, this, &TfrmMain::HelpUserManualClick);
    connect(about, &QAction::triggered, this, &TfrmMain::HelpAboutClick);

    // The tool buttons' keys. Through the buttons themselves, so that a
    // disabled button (Save with nothing to save) leaves its key without
    // effect too. Help has a menu; its key opens the user manual.
    AddWindowShortcut(this, "actionNew", KeysOf(QKeySequence::New, Qt::CTRL | Qt::Key_N),
                      [this] { ToolBtnNew->click(); });
    AddWindowShortcut(this, "actionOpen", KeysOf(QKeySequence::Open, Qt::CTRL | Qt::Key_O),
                      [this] { ToolBtnOpen->click(); });
    AddWindowShortcut(this, "actionSave", KeysOf(QKeySequence::Save, Qt::CTRL | Qt::Key_S),
                      [this] { ToolBtnSave->click(); });
    AddWindowShortcut(this, "actionSaveAs",
                      KeysOf(QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                      [this] { ToolBtnSaveAs->click(); });
    AddWindowShortcut(this, "actionHelp", KeysOf(QKeySequence::HelpContents, Qt::Key_F1), [this] {
        // The other keys go through click(), which does nothing on a disabled button. This one
        // calls the slot directly, so it has to ask for itself.
        if (ToolBtnHelp->isEnabled())
            HelpUserManualClick();
    });

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(0, kToolBarHeight, width(), 2);
}

// Neither button is checked here, so the chooser shows no layout until one is set. From then on
// the exclusive group keeps one checked, and a click on the checked button does not release it.
void TfrmMain::BuildLayoutChooser() {
    MakePlacedLabel(this, QStringLiteral("Key Layout: "), QRect(12, kLayoutChooserTop, 80, 22));
    auto makeButton = [this](const char* name, const QString& caption, int left) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setText(caption);
        button->setCheckable(true);
        button->setGeometry(left, kLayoutChooserTop, 36, 22);
        return button;
    };
    spbtn24Keys = makeButton("spbtn24Keys", QStringLiteral("24"), 92);
    spbtn48Keys = makeButton("spbtn48Keys", QStringLiteral("48"), 130);
    auto* group = new QButtonGroup(this);
    group->addButton(spbtn24Keys);
    group->addButton(spbtn48Keys);
    group->setExclusive(true);
    // The clicked signal comes from a click and not from setChecked, so code that shows a layout
    // by checking its button does not run these handlers.
    connect(spbtn24Keys, &QToolButton::clicked, this, &TfrmMain::spbtn24KeysClick);
    connect(spbtn48Keys, &QToolButton::clicked, this, &TfrmMain::spbtn48KeysClick);
}

// Builds the keypad for the full 48 keys; a smaller layout hides buttons and does not delete them.
// Must run before BuildLevelTabs, because BuildGrid puts the Undo and Redo actions made here into
// its own menu and they are null until then.
void TfrmMain::BuildKeyPanel() {
    const KeyPanelPlacement placement = KeyPanelPlacementFor(48);
    KeyPanel2 = new QFrame(this);
    KeyPanel2->setObjectName(QStringLiteral("KeyPanel2"));
    KeyPanel2->setGeometry(placement.left, kKeyPanelTop, placement.width, kKeyPanelHeight);
    KeyPanel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    KeyPanel2->setToolTip(QStringLiteral("Right-click to set Level control"));
    // A child widget does not normally fill its background from its palette, so the window would
    // show through between the keys.
    KeyPanel2->setAutoFillBackground(true);
    SetKeypadBackground(0);

    keyButtonGroup_ = new QButtonGroup(this);
    // At most one key button is down at a time, which is how the selected key shows on the keypad.
    keyButtonGroup_->setExclusive(true);
    for (int row = 0; row < kKeypadRows; ++row) {
        for (int column = 0; column < kKeypadColumns; ++column) {
            auto* button = new KeyButton(KeyPanel2);
            button->setObjectName(QString::fromStdString(KeyButtonName(row, column)));
            button->setGeometry(kKeyButtonMargin + column * kKeyButtonPitch,
                                kKeyButtonMargin + row * kKeyButtonPitch, kKeyButtonSize,
                                kKeyButtonSize);
            button->setCheckable(true);
            button->setIconSize(QSize(20, 20));
            button->setToolTip(KeyPanel2->toolTip());
            // A button's key index depends on the layout as well as on its row and column, so it
            // is kept with the button as a property. The value set here is the one for 48 keys.
            button->setProperty("tag", KeyIndexOfButton(48, row, column));
            // The window sees the button's events first. Right-clicks, the Menu key and the arrow
            // keys over the keypad are handled there and not in the button.
            button->installEventFilter(this);
            keyButtonGroup_->addButton(button);
            // Row by row: row 0 fills the first kKeypadColumns entries and row 1, column 0 comes
            // right after them. The array has 48 entries, so rows times columns must not exceed
            // 48.
            keyButtons_[static_cast<std::size_t>(row * kKeypadColumns + column)] = button;
            // The lambda holds its own copy of the button pointer, so one handler serves the whole
            // keypad and still learns which key was clicked.
            connect(button, &QToolButton::clicked, this, [this, button] { KeyClick(button); });
        }
    }

    // The pictures are made for the face colour of a real key button, so this has to follow the
    // loop that creates them.
    const QColor keyFace = keyButtons_[0]->palette().color(QPalette::Button);
    // Entry 0 is an empty icon, so that the two level types can be used as indexes without
    // subtracting one.
    LevelImages = {QIcon(), LevelPicture(1, keyFace), LevelPicture(2, keyFace)};
    popmenuKeyType = new QMenu(this);
    popmenuKeyType->setObjectName(QStringLiteral("popmenuKeyType"));
    ShiftKeyMenuItem = popmenuKeyType->addAction(
        LevelImages[1],
        QStringLiteral("Shift Level -- will cause the keypad to switch levels while held down."));
    ShiftKeyMenuItem->setObjectName(QStringLiteral("ShiftKeyMenuItem"));
    ToggleKeyMenuItem = popmenuKeyType->addAction(
        LevelImages[2], QStringLiteral("Toggle Level -- will cause the keypad to switch levels "
                                       "after key is released."));
    ToggleKeyMenuItem->setObjectName(QStringLiteral("ToggleKeyMenuItem"));
    // The two items are not in an action group, so Qt does not uncheck one when the other is
    // checked. The handler is told which item was chosen and its new state. Their icons are asked
    // for explicitly because a platform or application setting can hide icons in menus.
    for (QAction* item : {ShiftKeyMenuItem, ToggleKeyMenuItem}) {
        item->setCheckable(true);
        item->setIconVisibleInMenu(true);
        connect(item, &QAction::triggered, this,
                [this, item](bool checked) { KeyTypeMenuItemClick(item, checked); });
    }
    // Sent just before the menu appears, so the handler can bring the items up to date for the key
    // it was opened on. Setting a check mark there does not send triggered and so changes no key.
    connect(popmenuKeyType, &QMenu::aboutToShow, this, &TfrmMain::popmenuKeyTypePopup);

    popmenuKeyType->addSeparator();
    CopyKeyMenuItem = popmenuKeyType->addAction(QStringLiteral("Copy Key"));
    CopyKeyMenuItem->setObjectName(QStringLiteral("CopyKeyMenuItem"));
    PasteKeyMenuItem = popmenuKeyType->addAction(QStringLiteral("Paste Key"));
    PasteKeyMenuItem->setObjectName(QStringLiteral("PasteKeyMenuItem"));
    // Nothing has been copied when the window is built.
    PasteKeyMenuItem->setEnabled(false);
    SwapKeyMenuItem = popmenuKeyType->addAction(QStringLiteral("Swap With Key\u2026"));
    SwapKeyMenuItem->setObjectName(QStringLiteral("SwapKeyMenuItem"));
    connect(CopyKeyMenuItem, &QAction::triggered, this, &TfrmMain::CopyKeyClick);
    connect(PasteKeyMenuItem, &QAction::triggered, this, &TfrmMain::PasteKeyClick);
    connect(SwapKeyMenuItem, &QAction::triggered, this, &TfrmMain::SwapKeyClick);

    // Undo and Redo: in both popup menus, and on the window's keys wherever
    // the focus is (the grid and the name field hand these keys over too).
    menuitemUndo = new QAction(QStringLiteral("Undo"), this);
    menuitemUndo->setObjectName(QStringLiteral("menuitemUndo"));
    // These keys are fixed and not taken from the platform through KeysOf. UndoKeyOf names the
    // same ones for the grid and the name field, so a change here needs the same change there.
    menuitemUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    menuitemRedo = new QAction(QStringLiteral("Redo"), this);
    menuitemRedo->setObjectName(QStringLiteral("menuitemRedo"));
    menuitemRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction* action : {menuitemUndo, menuitemRedo}) {
        action->setShortcutContext(Qt::WindowShortcut);
        // There is no history yet. A disabled action ignores its shortcut too, so the keys have no
        // effect until the action is enabled.
        action->setEnabled(false);
        addAction(action);
    }
    connect(menuitemUndo, &QAction::triggered, this, &TfrmMain::UndoClick);
    connect(menuitemRedo, &QAction::triggered, this, &TfrmMain::RedoClick);
    popmenuKeyType->addSeparator();
    // The menus share the action objects themselves, so a new text or enabled state shows in both
    // at once.
    popmenuKeyType->addAction(menuitemUndo);
    popmenuKeyType->addAction(menuitemRedo);
}

// The tab row and the page below it share one area widget, and positions here are relative to
// that. BuildKeyPanel must have run before.
void TfrmMain::BuildLevelTabs() {
    auto* area = new QWidget(this);
    area->setGeometry(kLevelAreaLeft, kLevelAreaTop, kLevelAreaWidth, kLevelAreaHeight);

    TabControlLevel = new QTabBar(area);
    TabControlLevel->setObjectName(QStringLiteral("TabControlLevel"));
    TabControlLevel->addTab(QStringLiteral("Level 1"));
    TabControlLevel->addTab(QStringLiteral("Level 2"));
    TabControlLevel->setDrawBase(false);
    // Asked for after both tabs are added, since the hint depends on them. The page and the port
    // panel are placed by this height.
    const QSize tabs = TabControlLevel->sizeHint();
    TabControlLevel->setGeometry(0, 0, tabs.width(), tabs.height());
    // The first addTab makes its tab current and sends currentChanged. Connecting after the tabs
    // are added keeps the level handler from running while the window is half built.
    connect(TabControlLevel, &QTabBar::currentChanged, this, &TfrmMain::TabControlLevelChange);

    auto* page = new QFrame(area);
    page->setObjectName(QStringLiteral("TabPageLevel"));
    page->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    // The page starts one pixel above the tabs' lower edge and is one pixel taller to make up for
    // it. With tabs 24 high it starts at 23, is 199 high and ends at 222, the area's own height.
    page->setGeometry(0, tabs.height() - 1, kLevelAreaWidth, kLevelAreaHeight - tabs.height() + 1);
    // A later sibling is drawn over an earlier one. Moving the page to the back lets the selected
    // tab cover the frame line in the shared pixel row, so tab and page look joined.
    page->lower();

    panelPort = new QLabel(area);
    panelPort->setObjectName(QStringLiteral("panelPort"));
    panelPort->setGeometry(kLevelAreaWidth - kPortPanelWidth, 1, kPortPanelWidth,
                           tabs.height() - 4);
    // A plain sunken panel draws its right and bottom edges in the light
    // colour, white on the white window: the panel would seem to run off the
    // window's edge. The styled frame shows all four sides.
    panelPort->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    panelPort->setAlignment(Qt::AlignCenter);
    QFont bold = panelPort->font();
    bold.setBold(true);
    panelPort->setFont(bold);

    // Both methods work out their positions from the page's size, so the page must have its
    // geometry by now.
    BuildMacroHeader(page);
    BuildGrid(page);
}

void TfrmMain::BuildMacroHeader(QWidget* page) {
    // Hides the window's own width() in this method. With a page 487 wide it is 487 - 12 = 475,
    // and the right-hand parts of the header are placed back from it.
    const int width = page->width() - 2 * kPageMargin;
    auto* header = new QFrame(page);
    header->setObjectName(QStringLiteral("panelMacroHeader"));
    header->setGeometry(kPageMargin, kPageMargin, width, kHeaderHeight);
    header->setFrameStyle(QFrame::Box | QFrame::Plain);
    PaintOnBase(header);

    lblMacroHeader = MakePlacedLabel(header, QString(), QRect(6, 4, 220, 18));
    lblMacroHeader->setObjectName(QStringLiteral("lblMacroHeader"));
    QFont bold = lblMacroHeader->font();
    bold.setBold(true);
    lblMacroHeader->setFont(bold);

    auto* bytesCaption = MakePlacedLabel(header, QStringLiteral("Bytes available for this macro:"),
                                         QRect(width - 250, 4, 200, 18));
    bytesCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblBytesUsed = MakePlacedLabel(header, QString(), QRect(width - 48, 4, 40, 18));
    lblBytesUsed->setObjectName(QStringLiteral("lblBytesUsed"));
    lblBytesUsed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Gauge1 = new QProgressBar(header);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setGeometry(6, 25, width - 12, 9);
    // QProgressBar ignores a value outside its range, so whoever fills the gauge must scale the
    // bytes to 0 to 100 first.
    Gauge1->setRange(0, 100);
    Gauge1->setTextVisible(false);
    // Drops the colon at the end of the caption, so that a screen reader gets "Bytes available for
    // this macro" as the gauge's name.
    Gauge1->setAccessibleName(bytesCaption->text().chopped(1));
    Gauge1->setStyleSheet(
        QStringLiteral("QProgressBar { background-color: black; border: 1px solid black; }"
                       "QProgressBar::chunk { background-color: rgb(166, 202, 240); }"));

    auto* nameCaption = MakePlacedLabel(header, QStringLiteral("Name:"), QRect(6, 38, 40, 22));
    EditName = new QLineEdit(header);
    nameCaption->setBuddy(EditName);
    EditName->setObjectName(QStringLiteral("EditName"));
    EditName->setGeometry(46, 38, 190, 22);
    // QLineEdit applies this limit to text set by code as well as to typing: a name of 30
    // characters set while it is in force would be cut to 25.
    EditName->setMaxLength(kNameFieldLength);
    EditName->setToolTip(QStringLiteral("Enter optional name for key macro."));
    // Lets the window take Enter and the Undo and Redo keys before the field does; otherwise the
    // field would use the latter for its own typing history.
    EditName->installEventFilter(this);
    // Sent for the user's typing and not for setText, so showing another macro's name is not taken
    // for an edit of it. The check box below uses clicked for the same reason.
    connect(EditName, &QLineEdit::textEdited, this, &TfrmMain::EditNameEdited);

    chkboxAutoRepeat = new QCheckBox(QStringLiteral("- This macro can auto-repeat"), header);
    chkboxAutoRepeat->setObjectName(QStringLiteral("chkboxAutoRepeat"));
    chkboxAutoRepeat->setGeometry(250, 38, width - 256, 22);
    chkboxAutoRepeat->setToolTip(
        QStringLiteral("Check this box to make the current macro auto-repeat"));
    connect(chkboxAutoRepeat, &QCheckBox::clicked, this, &TfrmMain::chkboxAutoRepeatClick);
}

// Sizes the grid to a whole number of rows and to its exact column width, so no cell is cut off at
// an edge. The header sizes, scroll bar settings and geometry below depend on each other for that.
void TfrmMain::BuildGrid(QWidget* page) {
    Grid = new QTableWidget(kGridRows, kGridColumns, page);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    // A style's own minimum can be larger than a grid cell. It is lowered before the cell sizes
    // are set so that it cannot hold them up.
    Grid->horizontalHeader()->setMinimumSectionSize(1);
    Grid->verticalHeader()->setMinimumSectionSize(1);
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->horizontalHeader()->setDefaultSectionSize(kGridColumnWidth);
    Grid->verticalHeader()->setDefaultSectionSize(kGridRowHeight);
    // The bar's width is counted in gridWidth below, so it has to be there even when there is
    // nothing to scroll. The columns then fit exactly and need no horizontal bar.
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    Grid->setShowGrid(true);
    Grid->setWordWrap(false);
    // A selection is one unbroken rectangle, which a single GridRect can describe when the session
    // asks for it.
    Grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    Grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Typing must not open a cell editor: the keys stand for macro codes and are handled by the
    // window through its event filter.
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setTabKeyNavigation(true);
    Grid->setFocusPolicy(Qt::StrongFocus);
    for (int row = 0; row < kGridRows; ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            auto* item = new QTableWidgetItem;
            // Cells that hold no code get no flags at all, so they can be neither selected nor
            // used. The table owns the item once setItem has taken it.
            item->setFlags(IsSelectableCell({row, column})
                               ? Qt::ItemIsSelectable | Qt::ItemIsEnabled
                               : Qt::NoItemFlags);
            Grid->setItem(row, column, item);
        }
    }

    const int frame = 2 * Grid->frameWidth();
    const int top = kPageMargin + kHeaderHeight + 4;
    const int gridWidth = kGridColumns * kGridColumnWidth +
                          Grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + frame;
    // Integer division drops the part row. With 117 pixels free and rows of 20, say, it gives 5
    // rows, and the grid becomes 100 pixels high plus its frame.
    const int visibleRows = (page->height() - top - kPageMargin - frame) / kGridRowHeight;
    // The width left over beside the grid is split evenly between its two sides.
    Grid->setGeometry(kPageMargin + (page->width() - 2 * kPageMargin - gridWidth) / 2, top,
                      gridWidth, visibleRows * kGridRowHeight + frame);

    Grid->installEventFilter(this);
    // In an item view, keys arrive at the table itself but mouse events arrive at its viewport, so
    // the window has to watch both.
    Grid->viewport()->installEventFilter(this);
    // Connected after the cells are filled. The signal's last two arguments, the previous cell,
    // are not needed.
    connect(Grid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int, int) { GridSelectCell(row, column); });
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this](int, int) { GridDblClick(); });

    popmenuClearMacro = new QMenu(this);
    popmenuClearMacro->setObjectName(QStringLiteral("popmenuClearMacro"));
    menuitemEraseMacro =
        popmenuClearMacro->addAction(QStringLiteral("Erase all codes for this macro"));
    menuitemEraseMacro->setObjectName(QStringLiteral("menuitemEraseMacro"));
    popmenuClearMacro->addSeparator();
    menuitemViewKeysAsText =
        popmenuClearMacro->addAction(QStringLiteral("View key codes as ASCII"));
    menuitemViewKeysAsText->setObjectName(QStringLiteral("menuitemViewKeysAsText"));
    menuitemViewKeysAsText->setCheckable(true);
    menuitemViewKeysAsHex = popmenuClearMacro->addAction(QStringLiteral("View key codes as Hex"));
    menuitemViewKeysAsHex->setObjectName(QStringLiteral("menuitemViewKeysAsHex"));
    menuitemViewKeysAsHex->setCheckable(true);
    popmenuClearMacro->addSeparator();
    // The very actions made in BuildKeyPanel, not copies.
    popmenuClearMacro->addAction(menuitemUndo);
    popmenuClearMacro->addAction(menuitemRedo);
    // Runs before the menu is shown, so the items can be matched to the present macro and view
    // first. The two view items are in no action group, so Qt does not keep their check marks
    // exclusive.
    connect(popmenuClearMacro, &QMenu::aboutToShow, this, &TfrmMain::popmenuClearMacroPopup);
    connect(menuitemEraseMacro, &QAction::triggered, this, &TfrmMain::menuitemEraseMacroClick);
    connect(menuitemViewKeysAsText, &QAction::triggered, this,
            &TfrmMain::menuitemViewKeysAsTextClick);
    connect(menuitemViewKeysAsHex, &QAction::triggered, this,
            &TfrmMain::menuitemViewKeysAsHexClick);
}

} // namespace tarvo::editor
