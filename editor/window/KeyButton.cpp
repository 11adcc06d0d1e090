#include "editor/window/KeyButton.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace tarvo::editor {

namespace {

// The marks lie in the margin that the 20-pixel key-type picture leaves
// around the middle of a 28-pixel button, inside the button's frame.
constexpr QRectF kLevelOneDot(3, 20, 5, 5);
constexpr QRectF kLevelTwoDot(20, 20, 5, 5);
constexpr QRectF kNameBar(10, 23, 8, 3);
constexpr QRectF kNotchCorner(2, 2, 8, 8);

} // namespace

QPoint KeyButton::MarkPixel(Mark mark) {
    switch (mark) {
    case Mark::LevelOneMacro:
        return kLevelOneDot.center().toPoint() - QPoint(1, 1);
    case Mark::LevelTwoMacro:
        return kLevelTwoDot.center().toPoint() - QPoint(1, 1);
    case Mark::Name:
        return kNameBar.center().toPoint() - QPoint(1, 1);
    case Mark::LevelKey:
        break;
    }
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
    if (contents_.Empty())
        return;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;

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
