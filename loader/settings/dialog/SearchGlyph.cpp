/*
 * Paints a magnifying glass and packs it into an icon at two sizes, each in a normal and a greyed
 * form, from which Qt picks by button state.
 */
#include "loader/settings/dialog/SearchGlyph.h"

#include "desktop/PaletteColours.h"

#include <QPainter>
#include <QPen>
#include <QPixmap>

namespace tarvo {

namespace {

QPixmap DrawGlyph(int size, bool enabled, const QColor& face) {
    QPixmap pixmap(size, size);
    // A new QPixmap has undefined contents until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shapes below use a grid of 16 units: at size 32 the scale is 2.
    painter.scale(size / 16.0, size / 16.0);

    const QColor rim = enabled ? LegibleOn(QColor(40, 40, 40), face) : QColor(150, 150, 150);
    const QColor glass = enabled ? QColor(170, 210, 255) : QColor(225, 225, 225);
    const QColor handle = enabled ? LegibleOn(QColor(120, 72, 24), face) : QColor(160, 160, 160);

    // The handle comes first, so that the lens covers its inner end.
    painter.setPen(QPen(handle, 3.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(10.0, 10.0), QPointF(14.5, 14.5));
    painter.setPen(QPen(rim, 1.5));
    painter.setBrush(glass);
    painter.drawEllipse(QPointF(6.5, 6.5), 5.0, 5.0);
    painter.setPen(QPen(Qt::white, 1.2, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree: from 100 degrees, 70 degrees counter-clockwise.
    painter.drawArc(QRectF(3.5, 3.5, 6.0, 6.0), 100 * 16, 70 * 16);
    return pixmap;
}

} // namespace

QIcon SearchGlyph(const QColor& face) {
    QIcon icon;
    for (int size : {16, 32}) {
        icon.addPixmap(DrawGlyph(size, true, face), QIcon::Normal);
        icon.addPixmap(DrawGlyph(size, false, face), QIcon::Disabled);
    }
    return icon;
}

} // namespace tarvo
