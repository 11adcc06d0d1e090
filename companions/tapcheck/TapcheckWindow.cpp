/*
 * Lists key events as the window receives them, with the time since the window was made. The
 * window itself holds the keyboard focus; event() catches key events ahead of the usual widget
 * handling, AddRow has them described and appended, and events of other kinds go on to QWidget.
 */
#include "companions/tapcheck/TapcheckWindow.h"

#include "common/Clock.h"
#include "companions/tapcheck/KeyEventRow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarvo {

// The start time is taken once, here. The clock is kept by reference, so it must outlive the
// window.
TapcheckWindow::TapcheckWindow(Clock& clock, QWidget* parent)
    : QWidget(parent), clock_(clock), start_(clock.now()) {
    setObjectName(QStringLiteral("frmTapcheck"));
    setWindowTitle(QStringLiteral("Tapcheck"));
    resize(640, 420);
    setFocusPolicy(Qt::StrongFocus);

    auto* hint = new QLabel(
        QStringLiteral("Press the keypad's keys: every key this window receives is listed below."),
        this);
    hint->setObjectName(QStringLiteral("lblHint"));
    hint->setWordWrap(true);

    lstKeys = new QTreeWidget(this);
    lstKeys->setObjectName(QStringLiteral("lstKeys"));
    lstKeys->setFocusPolicy(Qt::NoFocus);
    lstKeys->setRootIsDecorated(false);
    lstKeys->setUniformRowHeights(true);
    lstKeys->setHeaderLabels(KeyEventColumnTitles());
    lstKeys->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lstKeys->header()->setStretchLastSection(true);

    // The window itself has the keyboard (every key is listed, Tab too): a
    // screen reader reads the hint with it, and finds the list by its name.
    lstKeys->setAccessibleName(QStringLiteral("Keys received"));
    setAccessibleDescription(hint->text());

    btnClear = new QPushButton(QStringLiteral("Clear"), this);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    // With the focus, the button would take the space bar as a click instead of leaving it to be
    // listed.
    btnClear->setFocusPolicy(Qt::NoFocus);
    btnClear->setToolTip(QStringLiteral("Empties the list"));
    connect(btnClear, &QPushButton::clicked, this, &TapcheckWindow::Clear);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnClear);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(lstKeys, 1);
    layout->addLayout(buttons);

    setFocus();
}

// Overridden in place of keyPressEvent, because QWidget::event first uses Tab and Shift+Tab to
// move the focus, and those presses could be missing from the list.
bool TapcheckWindow::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Every key is ours, none a shortcut.
        event->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        AddRow(*static_cast<QKeyEvent*>(event));
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}

void TapcheckWindow::AddRow(const QKeyEvent& key) {
    const KeyEventRow row = DescribeKeyEvent(key, clock_.now() - start_);
    // Made with the list as its parent, the item is appended at the end and owned by the list,
    // which deletes it when cleared.
    auto* item = new QTreeWidgetItem(lstKeys, row.columns());
    lstKeys->scrollToItem(item);
}

// Leaves start_ alone, so later rows still count from the window's creation.
void TapcheckWindow::Clear() {
    lstKeys->clear();
}

} // namespace tarvo
