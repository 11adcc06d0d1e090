/*
 * Paints a framed tool bar, a separator, a group box and a menu button with Qt's shading helpers
 * and style primitives. Colours come from the widget's palette or style, so they follow the theme.
 * The menu button also handles the keys that open its menu.
 */
#include "loader/window/DrawnControls.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <qdrawutil.h>

namespace tarvo::loader {

namespace {
constexpr int kTitleLeft = 7;
} // namespace

void FramedToolBar::paintEvent(QPaintEvent* event) {
    // The base paints first; otherwise it could cover the frame.
    QToolBar::paintEvent(event);
    QPainter painter(this);
    qDrawShadeRect(&painter, rect(), palette(), true, 1);
}

ToolSeparator::ToolSeparator(const char* name, int width, int height, bool line, QWidget* parent)
    : QWidget(parent), line_(line) {
    setObjectName(QString::fromLatin1(name));
    setFixedSize(width, height);
}

void ToolSeparator::paintEvent(QPaintEvent*) {
    if (!line_)
        return;
    QPainter painter(this);
    // A width of 8 gives x = 3.
    const int x = width() / 2 - 1;
    qDrawShadeLine(&painter, x, 3, x, height() - 3, palette(), true, 1, 0);
}

void EtchedGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // The frame starts half a text height down, so its top line runs behind the caption: a height
    // of 16 puts it at 8. The fill then clears the line before the title is drawn.
    const QRect frame = rect().adjusted(0, metrics.height() / 2, 0, 0);
    qDrawShadeRect(&painter, frame, palette(), true, 1);
    const QRect caption(kTitleLeft, 0, metrics.horizontalAdvance(title()), metrics.height());
    painter.fillRect(caption, palette().window());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, title());
}

void DropDownToolButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionToolButton button;
    initStyleOption(&button);
    button.features &= ~QStyleOptionToolButton::HasMenu;
    painter.drawComplexControl(QStyle::CC_ToolButton, button);

    QStyleOption arrow;
    arrow.initFrom(this);
    // For a width of 60 and a 24-pixel icon, the arrow starts at 30 + 12 + 2 = 44.
    arrow.rect = QRect(width() / 2 + iconSize().width() / 2 + 2, 7, 7, 7);
    painter.drawPrimitive(QStyle::PE_IndicatorArrowDown, arrow);
}

void DropDownToolButton::keyPressEvent(QKeyEvent* event) {
    const bool opens = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                       event->key() == Qt::Key_Enter || event->key() == Qt::Key_Down;
    // The keypad's Enter carries KeypadModifier, so that one is ignored. Auto-repeat is excluded
    // so that a held key does not reopen the menu.
    if (menu() != nullptr && opens && (event->modifiers() & ~Qt::KeypadModifier) == 0 &&
        !event->isAutoRepeat()) {
        // Accepted first, because showMenu returns only after the menu has closed.
        event->accept();
        showMenu();
        return;
    }
    QToolButton::keyPressEvent(event);
}

} // namespace tarvo::loader
