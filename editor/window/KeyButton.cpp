#include "editor/window/KeyButton.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace tarvo::editor {

namespace {

// The marks lie in the margin that the 20-pixel key-type picture leaves
// around the middle of a 28-pixel button, inside the button's frame, clear of
// the picture's arrows.
constexpr QRectF kLevelOneDot(2, 21.5, 4.5, 4.5);
constexpr QRectF kLevelTwoDot(21.5, 21.5, 4.5, 4.5);
constexpr QRectF kNameBar(10, 23, 8, 3);
constexpr QRectF kNotchCorner(2, 2, 8, 8);
// The focus mark: a frame two pixels wide just inside the button's edge.
constexpr int kFocusInset = 1;
constexpr int kFocusWidth = 2;

// The pixel that holds the centre of a mark at least three pixels across:
// the mark covers it whole.
QPoint CentrePixel(const QRectF& mark) {
    return {static_cast<int>(mark.center().x()), static_cast<int>(mark.center().y())};
}

} // namespace

QPoint KeyButton::MarkPixel(Mark mark) {
    switch (mark) {
    case Mark::LevelOneMacro:
        return CentrePixel(kLevelOneDot);
    case Mark::LevelTwoMacro:
        return CentrePixel(kLevelTwoDot);
    case Mark::Name:
        return CentrePixel(kNameBar);
    case Mark::Focus:
        return {kFocusInset, 14};
    case Mark::LevelKey:
        break;
    }
    // The right angle of the notch.
    return kNotchCorner.topLeft().toPoint() + QPoint(1, 1);
}

void KeyButton::setContents(const KeyContents& contents) {
    if (contents == contents_)
        return;
    contents_ = contents;
    update();
}

void KeyButton::paintEvent(QPaintEvent* event) {
    QToolButton::paintEvent(event);
    if (contents_.Empty() && !hasFocus())
        return;

    QPainter painter(this);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    if (hasFocus()) {
        // Whatever the style draws for the focus, the key the arrows went to
        // shows plainly; the marks lie on top of it.
        const QColor colour = palette().color(group, QPalette::Highlight);
        const QRect inside = rect().adjusted(kFocusInset, kFocusInset, -kFocusInset, -kFocusInset);
        painter.fillRect(QRect(inside.topLeft(), QSize(inside.width(), kFocusWidth)), colour);
        painter.fillRect(
            QRect(inside.left(), inside.bottom() - kFocusWidth + 1, inside.width(), kFocusWidth),
            colour);
        painter.fillRect(QRect(inside.topLeft(), QSize(kFocusWidth, inside.height())), colour);
        painter.fillRect(
            QRect(inside.right() - kFocusWidth + 1, inside.top(), kFocusWidth, inside.height()),
            colour);
    }
    if (contents_.Empty())
        return;

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    painter.setBrush(palette().color(group, QPalette::ButtonText));
    if (contents_.levelOneMacro)
        painter.drawEllipse(kLevelOneDot);
    if (contents_.levelTwoMacro)
        painter.drawEllipse(kLevelTwoDot);
    if (contents_.named)
        painter.drawRect(kNameBar);

    if (contents_.levelKey != LevelKeyRole::None) {
        // A right triangle filling the corner.
        QPainterPath notch;
        notch.moveTo(kNotchCorner.topLeft());
        notch.lineTo(kNotchCorner.topRight());
        notch.lineTo(kNotchCorner.bottomLeft());
        notch.closeSubpath();
        painter.setBrush(palette().color(group, QPalette::Highlight));
        painter.drawPath(notch);
    }
}

} // namespace tarvo::editor
