// The main window from the keyboard alone: the order Tab takes through the
// controls, the arrow keys over the keypad picture, and Enter and Space on
// the window's buttons.
#include "editor/window/KeyButton.h"
#include "editor/window/TfrmMain.h"
#include "editor/window/logic/KeypadLayout.h"
#include "editor/window/logic/KeypadNavigation.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <optional>
#include <vector>

namespace tarvo::editor {

namespace {

bool IsEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Enter, Space and the arrows with no modifier but the numeric pad's.
bool IsPlainKey(const QKeyEvent* event) {
    return (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

std::optional<KeyStep> StepOf(int key) {
    switch (key) {
    case Qt::Key_Left:
        return KeyStep::Left;
    case Qt::Key_Right:
        return KeyStep::Right;
    case Qt::Key_Up:
        return KeyStep::Up;
    case Qt::Key_Down:
        return KeyStep::Down;
    default:
        return std::nullopt;
    }
}

} // namespace

void TfrmMain::SetUpKeyboardUse() {
    // Reading order: the tool bar, then the left column (layout chooser and
    // keypad) before the level tabs on the right, then the entry area column
    // by column (LEDs and delay, the on-screen keyboard row by row, manual
    // entry). The keypad is one stop: the key that holds it (the selected
    // key, or the one the arrows went to last); hidden keys are never stops.
    // Of the two radio buttons the chosen one is the stop.
    std::vector<QWidget*> order = {ToolBtnNew,          ToolBtnOpen,       ToolBtnSave,
                                   ToolBtnSaveAs,       ToolBtnParameters, btnLinkpick,
                                   ToolBtnDownload,     ToolButtonTest,    ToolBtnHelp,
                                   ToolButtonKeyLabels, spbtn24Keys,       spbtn48Keys};
    order.insert(order.end(), keyButtons_.begin(), keyButtons_.end());
    order.insert(order.end(), {TabControlLevel, EditName, chkboxAutoRepeat, Grid});
    order.insert(order.end(), ledButtons_.begin(), ledButtons_.end());
    order.insert(order.end(), {btnDelay, TrackBarDelay});
    order.insert(order.end(), pcKeys_.begin(), pcKeys_.end());
    order.insert(order.end(), {edManualInput, spdbtnInsert, rbDecimal, rbHexadecimal});
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);

    // Tool bar buttons take the focus from Tab only: a click leaves it where
    // it was (in the grid, most often). Enter works them as Space does.
    for (QToolButton* button : {ToolBtnNew, ToolBtnOpen, ToolBtnSave, ToolBtnSaveAs,
                                ToolBtnParameters, btnLinkpick, ToolBtnDownload, ToolButtonTest,
                                ToolBtnHelp, ToolButtonKeyLabels, btnDelay, spdbtnInsert}) {
        button->setFocusPolicy(Qt::TabFocus);
        button->installEventFilter(this);
    }
    for (QToolButton* button : pcKeys_) {
        button->setFocusPolicy(Qt::TabFocus);
        button->installEventFilter(this);
    }
    // The layout chooser is one stop too, the layout shown; the arrows
    // choose the other layout, as in any group of exclusive buttons.
    for (QToolButton* button : {spbtn24Keys, spbtn48Keys}) {
        connect(button, &QToolButton::toggled, this, [this, button](bool checked) {
            if (!checked)
                return;
            for (QToolButton* other : {spbtn24Keys, spbtn48Keys})
                other->setFocusPolicy(other == button ? Qt::TabFocus : Qt::NoFocus);
        });
    }
    connect(keyButtonGroup_, &QButtonGroup::buttonToggled, this,
            [this](QAbstractButton* button, bool checked) {
                if (checked)
                    MoveKeyTabStop(button);
            });
    MoveKeyTabStop(keyButtons_.front());
}

void TfrmMain::MoveKeyTabStop(QAbstractButton* stop) {
    // Every key can take the focus (and says so to a screen reader); Tab
    // stops at one of them.
    for (KeyButton* button : keyButtons_)
        button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TfrmMain::KeyboardUseKeyPress(QObject* watched, QKeyEvent* event) {
    auto* button = qobject_cast<QToolButton*>(watched);
    if (button == nullptr)
        return false;

    // The arrows move the focus over the keys, with a modifier too: the
    // buttons' own handling would select the neighbour of the selected key.
    const auto key = std::find(keyButtons_.begin(), keyButtons_.end(), button);
    if (key != keyButtons_.end()) {
        if (const std::optional<KeyStep> step = StepOf(event->key())) {
            const auto place = static_cast<int>(key - keyButtons_.begin());
            KeyButton* next = keyButtons_[static_cast<std::size_t>(
                NeighbourKeyButton(GuiKeyLayout(), place, *step))];
            MoveKeyTabStop(next);
            next->setFocus(*step == KeyStep::Left || *step == KeyStep::Up ? Qt::BacktabFocusReason
                                                                          : Qt::TabFocusReason);
            return true;
        }
    }

    if (!IsPlainKey(event))
        return false;
    const auto led = std::find(ledButtons_.begin(), ledButtons_.end(), button);
    if (led != ledButtons_.end() && (event->key() == Qt::Key_Space || IsEnter(event))) {
        // The menu opens beside the button, not at the mouse pointer.
        if (!event->isAutoRepeat())
            LedButtonClick(static_cast<int>(led - ledButtons_.begin()) + 1,
                           button->mapToGlobal(QPoint(button->width() + 5, 0)));
        return true;
    }

    if (!IsEnter(event))
        return false;
    if (!event->isAutoRepeat()) {
        // A button that hands the focus to the grid must not have the held
        // Enter's repeats typed there, as after Enter in the name field.
        enterHeldFromName_ = true;
        button->click();
    }
    return true;
}

} // namespace tarvo::editor
