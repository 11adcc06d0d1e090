/*
 * Builds the port dialog and moves settings between its lists, the shared record and the settings
 * file. Each showing loads the file into the record and selects the matching items; OK goes the
 * other way, from lists to record to file. A search works on the record directly, and a found port
 * goes to the file without passing through the lists. OK and a successful search close the dialog
 * only once the file is written.
 */
#include "loader/settings/dialog/TfrmPortParams.h"

#include "common/Utf8Path.h"
#include "desktop/MessageBoxes.h"
#include "desktop/PaletteColours.h"
#include "loader/records/KeypadIdentification.h"
#include "loader/serial/KeypadProtocol.h"
#include "loader/serial/PortSettings.h"
#include "loader/serial/SerialPort.h"
#include "loader/serial/SystemSerialDevice.h"
#include "loader/settings/LoaderSettingsFile.h"
#include "loader/settings/PortSearch.h"
#include "loader/settings/dialog/SearchGlyph.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <filesystem>
#include <iterator>
#include <utility>

namespace tarvo {

namespace {

// The controls are placed at fixed pixel positions inside this area: btnCancel, for one, ends at
// 275 + 75 = 350 of the 362.
constexpr int kClientWidth = 362;
constexpr int kClientHeight = 262;

constexpr const char* kSearchCaption = "Search";
constexpr const char* kSearchingCaption = "Searching...";
constexpr const char* kSearchFailedText = "Could not locate Keypad on COM1 through COM16.";
constexpr const char* kSearchFailedCaption = "TarvoLoad Search Failed";
constexpr const char* kNoDevice = "(not present)";
constexpr const char* kNotSavedCaption = "TarvoLoad: Port Settings Not Saved";

// Item 0 is COM1, so an item's index is its COM number less one. ChoiceForSettings, StoreChoice
// and UpdatePortDevice rely on that.
QStringList PortItems() {
    QStringList items;
    for (int number = 1; number <= kPortListLength; ++number)
        items << QStringLiteral("COM%1").arg(number);
    return items;
}

// Filled from kBaudListRates in order, so that an item's index leads straight back to its speed in
// StoreChoice.
QStringList BaudItems() {
    QStringList items;
    for (int rate : kBaudListRates)
        items << QString::number(rate);
    return items;
}

// A pick-only list with its items.
QComboBox* MakeList(QWidget* parent, const char* name, const QStringList& items, int x, int y) {
    // The parent widget owns the list and deletes it; callers keep a plain pointer. The position
    // is relative to that parent, not to the dialog.
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setEditable(false);
    list->addItems(items);
    list->setMaxVisibleItems(16);
    list->setGeometry(x, y, 100, 22);
    return list;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(x, y, 100, 16);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, const QString& hint,
                        const QRect& geometry) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setGeometry(geometry);
    return button;
}

} // namespace

// Nothing is loaded from the settings file here; that waits for FormShow, so until the first
// showing the lists hold only their initial selections.
TfrmPortParams::TfrmPortParams(PortSettings& settings, const KeypadIdentification& identification,
                               std::string settingsFile, SerialPort& port, KeypadProtocol& protocol,
                               MessageBoxes& boxes, QWidget* parent)
    : QDialog(parent), settings_(settings), identification_(identification),
      settingsFile_(std::move(settingsFile)), port_(port), protocol_(protocol), boxes_(boxes) {
    const std::string folder = Utf8FromPath(PathFromUtf8(settingsFile_).parent_path());
    // The lambda keeps its own copy of the folder, because the local variable ends with the
    // constructor.
    deviceLookup_ = [folder](int comPort) { return SystemPortDevice(comPort, folder); };

    setObjectName(QStringLiteral("frmPortParams"));
    setWindowTitle(QStringLiteral("Wirefeed Port Parameters"));
    // CustomizeWindowHint drops the default title bar hints, so that just the ones listed here
    // apply.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    QFont smallFont = font();
    smallFont.setPointSize(8);
    setFont(smallFont);
    // White in a light palette, dark in a dark one.
    PaintOnBase(this);

    // This has to come first: the tab order and the focus use pointers that are null until the
    // controls are made.
    CreateControls();
    SetTabOrder();
    cboxPort->setFocus();
}

void TfrmPortParams::CreateControls() {
    // Made in tab order, so the focus chain starts out right.
    btnOK = MakeButton(this, "btnOK", QStringLiteral("&OK"),
                       QStringLiteral("Accept settings and Ping Ostrel"), QRect(190, 224, 75, 26));
    btnOK->setDefault(true);

    gboxPortParams = new QGroupBox(QStringLiteral(" RS-232 / Virtual Serial "), this);
    gboxPortParams->setObjectName(QStringLiteral("gboxPortParams"));
    gboxPortParams->setGeometry(8, 74, 346, 134);

    lblPort = MakeLabel(gboxPortParams, "lblPort", QStringLiteral("Port:"), 12, 20);
    lblBaud = MakeLabel(gboxPortParams, "lblBaud", QStringLiteral("Baud Rate:"), 122, 20);
    lblParity = MakeLabel(gboxPortParams, "lblParity", QStringLiteral("Parity:"), 232, 20);
    cboxPort = MakeList(gboxPortParams, "cboxPort", PortItems(), 12, 36);
    cboxBaud = MakeList(gboxPortParams, "cboxBaud", BaudItems(), 122, 36);
    cboxParity = MakeList(gboxPortParams, "cboxParity",
                          {QStringLiteral("None"), QStringLiteral("Odd"), QStringLiteral("Even"),
                           QStringLiteral("Mark"), QStringLiteral("Space")},
                          232, 36);

    // Not made by MakeLabel, whose labels are 100 pixels wide: a device name gets 322, nearly the
    // width of the group.
    lblPortDevice = new QLabel(gboxPortParams);
    lblPortDevice->setObjectName(QStringLiteral("lblPortDevice"));
    lblPortDevice->setGeometry(12, 60, 322, 16);
    QPalette grey = lblPortDevice->palette();
    // A dimmer text than the labels', that still reads on the dialog.
    grey.setColor(QPalette::WindowText,
                  LegibleOn(QColor(96, 96, 96), grey.color(QPalette::Window)));
    lblPortDevice->setPalette(grey);

    lblDataBits =
        MakeLabel(gboxPortParams, "lblDataBits", QStringLiteral("No. Data Bits:"), 12, 80);
    lblStopBits =
        MakeLabel(gboxPortParams, "lblStopBits", QStringLiteral("No. Stop Bits:"), 122, 80);
    cboxDataBits = MakeList(gboxPortParams, "cboxDataBits",
                            {QStringLiteral("7"), QStringLiteral("8")}, 12, 96);
    cboxStopBits = MakeList(gboxPortParams, "cboxStopBits",
                            {QStringLiteral("1"), QStringLiteral("2")}, 122, 96);
    // Each list is named by the label above it: a screen reader reads the
    // label with the list.
    lblPort->setBuddy(cboxPort);
    lblBaud->setBuddy(cboxBaud);
    lblParity->setBuddy(cboxParity);
    lblDataBits->setBuddy(cboxDataBits);
    lblStopBits->setBuddy(cboxStopBits);
    btnDefaults = MakeButton(gboxPortParams, "btnDefaults", QStringLiteral("&Defaults"),
                             QStringLiteral("Set to COM1 9600 8N1"), QRect(232, 95, 100, 25));

    btnCancel = MakeButton(this, "btnCancel", QStringLiteral("&Cancel"), QString(),
                           QRect(275, 224, 75, 26));

    GroupBox1 = new QGroupBox(QStringLiteral(" Auto-Detect "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 8, 346, 58);
    btnSearch = MakeButton(GroupBox1, "btnSearch", QString::fromLatin1(kSearchCaption),
                           QStringLiteral("Locates a connected Ostrel"), QRect(12, 22, 110, 26));
    btnSearch->setIcon(SearchGlyph(btnSearch->palette().color(QPalette::Button)));

    // The handlers are connected last, when the controls they use exist.
    connect(btnSearch, &QPushButton::clicked, this, &TfrmPortParams::btnSearchClick);
    connect(btnDefaults, &QPushButton::clicked, this, &TfrmPortParams::btnDefaultsClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmPortParams::btnOKClick);
    // Cancel goes straight to reject, so the selections reach neither the record nor the file.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Connected after the lists are filled: adding the first item to an empty combo box moves its
    // index from -1 to 0, and the signal would then call UpdatePortDevice before lblPortDevice was
    // made.
    connect(cboxPort, &QComboBox::currentIndexChanged, this, &TfrmPortParams::UpdatePortDevice);
}

// Links each control to the one after it, so nine controls take eight calls. A new control needs a
// place in this array as well as in CreateControls.
void TfrmPortParams::SetTabOrder() {
    QWidget* const order[] = {btnOK,        cboxPort,    cboxBaud,  cboxParity, cboxDataBits,
                              cboxStopBits, btnDefaults, btnCancel, btnSearch};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

// Refreshes the label at once, so that it does not keep the old lookup's answer. With an empty
// lookup each selected port shows as not present.
void TfrmPortParams::setDeviceLookup(PortDeviceLookup lookup) {
    deviceLookup_ = std::move(lookup);
    UpdatePortDevice();
}

void TfrmPortParams::ReadSettings() {
    // The namespace is spelled out because the member function of the same name hides the free
    // one.
    tarvo::ReadSettings(settingsFile_, settings_);
}

bool TfrmPortParams::WriteSettings() {
    const Result written = tarvo::WriteSettings(settingsFile_, settings_, identification_.ConnType);
    if (written.ok())
        return true;
    // Every identification reads the port from the file, so settings that did
    // not reach it would be lost at once: say so, and keep the dialog open.
    raise();
    activateWindow();
    ShowNote(boxes_, "The port settings could not be saved.\n" + written.error() + ".",
             kNotSavedCaption);
    return false;
}

void TfrmPortParams::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, as when a minimised window is restored.
    // Reloading on those would throw away selections not yet saved.
    if (!event->spontaneous()) {
        // Subtracting half the dialog's size gives its top left corner: on a free area of 1920 by
        // 1080 at the origin, (959, 539) less (180, 130) is (779, 409).
        if (const QScreen* shown = screen())
            move(shown->availableGeometry().center() - rect().center());
        FormShow();
        // Every showing starts on the first list, ready for the arrows; Enter
        // takes OK (the default button) and Escape cancels.
        cboxPort->setFocus();
    }
    QDialog::showEvent(event);
}

// The record is loaded before the lists are set, so they show the corrected values: a speed of
// 14400 in the file appears as 9600.
void TfrmPortParams::FormShow() {
    ReadSettings();
    ShowChoice(ChoiceForSettings(settings_));
    EnableLists(true);
}

// Changes the lists only; the record and the file stay as they are until OK.
void TfrmPortParams::btnDefaultsClick() {
    ShowChoice(DefaultChoice());
}

void TfrmPortParams::btnOKClick() {
    // The lists go into the record first, because WriteSettings saves the record and does not look
    // at the lists. If saving fails, the selections remain on show for another try.
    StoreChoice(Choice(), settings_);
    if (WriteSettings())
        accept();
}

void TfrmPortParams::btnSearchClick() {
    ShowSearching(true);
    // Paints at once. An ordinary update would wait for the event loop, which does not get control
    // back before the search that follows.
    repaint();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);

    // Blocks until a keypad answers or COM16 has been tried.
    const bool found = SearchForKeypad(port_, protocol_, settings_, identification_);

    // Override cursors form a stack, so each one set needs one restore. Done before a message box
    // can open, which then has the normal pointer.
    QGuiApplication::restoreOverrideCursor();
    ShowSearching(false);
    if (found) {
        // The lists keep showing what they showed; the file gets the search's settings.
        if (WriteSettings())
            accept();
        // Leaves here even when saving failed: WriteSettings has shown its own message, and the
        // one about a failed search would be wrong.
        return;
    }
    // The record now has ComPort 0, but the lists still show the earlier selections, and OK would
    // store those.
    raise();
    activateWindow();
    ShowNote(boxes_, kSearchFailedText, kSearchFailedCaption);
}

// The values are matched to the fields of PortListChoice by position, so their order here must
// follow the struct's.
PortListChoice TfrmPortParams::Choice() const {
    return {cboxPort->currentIndex(), cboxBaud->currentIndex(), cboxParity->currentIndex(),
            cboxDataBits->currentIndex(), cboxStopBits->currentIndex()};
}

// An index of -1 clears a list's selection, as for a stored port above COM16.
void TfrmPortParams::ShowChoice(const PortListChoice& choice) {
    cboxPort->setCurrentIndex(choice.port);
    cboxBaud->setCurrentIndex(choice.baud);
    cboxParity->setCurrentIndex(choice.parity);
    cboxDataBits->setCurrentIndex(choice.dataBits);
    cboxStopBits->setCurrentIndex(choice.stopBits);
    // Called directly because the index signal comes only on a change. If the same port is
    // selected again, its device may still have come or gone since the last showing.
    UpdatePortDevice();
}

// btnDefaults goes with the lists because it changes their selections.
void TfrmPortParams::EnableLists(bool enabled) {
    QWidget* const controls[] = {cboxPort,     cboxBaud,     cboxParity,
                                 cboxDataBits, cboxStopBits, btnDefaults};
    for (QWidget* control : controls)
        control->setEnabled(enabled);
}

// Calls come in pairs, true and then false; without the second the dialog would stay with its
// buttons and lists disabled.
void TfrmPortParams::ShowSearching(bool searching) {
    EnableLists(!searching);
    btnSearch->setText(QString::fromLatin1(searching ? kSearchingCaption : kSearchCaption));
    btnSearch->setEnabled(!searching);
    btnCancel->setEnabled(!searching);
    btnOK->setEnabled(!searching);
}

void TfrmPortParams::UpdatePortDevice() {
    const int item = cboxPort->currentIndex();
    // No selection leaves the label empty, which differs from a selected port without a device,
    // shown as "(not present)".
    if (item < 0) {
        lblPortDevice->clear();
        return;
    }
    // The lookup takes a COM number, not an item index: item 4 asks for COM5.
    const std::optional<std::string> device =
        deviceLookup_ ? deviceLookup_(item + 1) : std::nullopt;
    lblPortDevice->setText(device ? QString::fromStdString(*device)
                                  : QString::fromLatin1(kNoDevice));
}

} // namespace tarvo
