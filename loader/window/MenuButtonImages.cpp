#include "loader/window/MenuButtonImages.h"

#include "desktop/PaletteColours.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>

namespace tarvo::loader {

namespace {

// Every picture is drawn on a 16 × 16 grid.
constexpr double kGrid = 16.0;

const QColor kOutline(60, 60, 60);
// Outlines a whole pixel wide at 16 × 16, so that they show whole and not
// blended into the fill.
constexpr double kOutlineWidth = 1.0;

// The colours of a picture's outlines: each named colour, or its nearest shade
// that reads on the colour the picture sits on (dark in a dark palette). Lines
// drawn inside a filled area keep their colour: the fill is the same in every
// palette.
struct Ink {
    QColor face;
    QColor Edge(const QColor& colour) const { return LegibleOn(colour, face); }
};

void DrawOpen(QPainter& p, const Ink& ink) {
    // A folder with a sheet of paper sticking out.
    p.setPen(QPen(ink.Edge(kOutline), kOutlineWidth));
    p.setBrush(QColor(214, 160, 40));
    QPainterPath back;
    back.moveTo(1.0, 3.0);
    back.lineTo(6.0, 3.0);
    back.lineTo(7.5, 4.5);
    back.lineTo(14.0, 4.5);
    back.lineTo(14.0, 13.5);
    back.lineTo(1.0, 13.5);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.0, 2.0, 8.0, 8.0));
    p.setPen(QPen(QColor(120, 120, 160), 0.7));
    for (double y : {4.0, 5.8, 7.6})
        p.drawLine(QPointF(5.5, y), QPointF(10.5, y));
    p.setPen(QPen(ink.Edge(kOutline), kOutlineWidth));
    p.setBrush(QColor(250, 204, 80));
    p.drawPolygon(QPolygonF({QPointF(0.5, 7.0), QPointF(12.5, 7.0), QPointF(15.5, 7.0),
                             QPointF(13.8, 13.5), QPointF(1.0, 13.5)}));
}

void DrawDownload(QPainter& p, const Ink& ink) {
    // A green arrow down into the keypad.
    p.setPen(QPen(ink.Edge(kOutline), kOutlineWidth));
    p.setBrush(QColor(70, 70, 80));
    p.drawRoundedRect(QRectF(1.5, 11.0, 13.0, 4.0), 1.0, 1.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 220, 150));
    for (double x : {3.5, 6.5, 9.5})
        p.drawRect(QRectF(x, 12.3, 2.0, 1.4));
    p.setPen(QPen(ink.Edge(QColor(20, 100, 30)), kOutlineWidth));
    p.setBrush(QColor(60, 170, 70));
    p.drawPolygon(
        QPolygonF({QPointF(6.0, 0.8), QPointF(10.0, 0.8), QPointF(10.0, 5.0), QPointF(13.0, 5.0),
                   QPointF(8.0, 10.3), QPointF(3.0, 5.0), QPointF(6.0, 5.0)}));
}

void DrawPortSetup(QPainter& p, const Ink& ink) {
    // A nine-pin serial connector.
    p.setPen(QPen(ink.Edge(kOutline), kOutlineWidth));
    p.setBrush(QColor(190, 190, 200));
    p.drawRoundedRect(QRectF(0.5, 3.5, 15.0, 9.0), 1.5, 1.5);
    p.setBrush(QColor(90, 110, 160));
    p.drawPolygon(QPolygonF(
        {QPointF(2.0, 5.0), QPointF(14.0, 5.0), QPointF(12.5, 11.0), QPointF(3.5, 11.0)}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 220, 120));
    for (int pin = 0; pin < 5; ++pin)
        p.drawEllipse(QPointF(4.0 + 2.0 * pin, 6.9), 0.75, 0.75);
    for (int pin = 0; pin < 4; ++pin)
        p.drawEllipse(QPointF(5.0 + 2.0 * pin, 9.2), 0.75, 0.75);
}

void DrawReboot(QPainter& p, const Ink& ink) {
    // A circular arrow.
    const QColor blue = ink.Edge(QColor(30, 90, 190));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(blue, 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(QRectF(2.5, 2.5, 11.0, 11.0), 120 * 16, 290 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawPolygon(QPolygonF({QPointF(2.8, 0.8), QPointF(8.6, 2.6), QPointF(4.2, 6.8)}));
}

void DrawErase(QPainter& p, const Ink& ink) {
    // An eraser rubbing out a line.
    p.setPen(QPen(ink.Edge(QColor(150, 150, 150)), kOutlineWidth));
    p.drawLine(QPointF(1.0, 14.5), QPointF(15.0, 14.5));
    p.save();
    p.translate(8.0, 8.0);
    p.rotate(-35.0);
    p.setPen(QPen(ink.Edge(kOutline), kOutlineWidth));
    p.setBrush(QColor(240, 120, 140));
    p.drawRect(QRectF(-6.5, -3.0, 7.0, 6.0));
    p.setBrush(QColor(70, 120, 200));
    p.drawRect(QRectF(0.5, -3.0, 6.0, 6.0));
    p.restore();
}

void DrawExit(QPainter& p, const Ink& ink) {
    // An open door with an arrow leaving through it.
    p.setPen(QPen(ink.Edge(kOutline), kOutlineWidth));
    p.setBrush(QColor(150, 95, 50));
    p.drawRect(QRectF(1.5, 1.0, 8.5, 14.0));
    p.setBrush(QColor(235, 235, 235));
    p.drawRect(QRectF(2.8, 2.3, 5.9, 11.4));
    p.setBrush(QColor(180, 120, 70));
    p.drawPolygon(
        QPolygonF({QPointF(2.8, 2.3), QPointF(6.0, 3.6), QPointF(6.0, 15.0), QPointF(2.8, 13.7)}));
    p.setPen(QPen(ink.Edge(QColor(190, 30, 30)), kOutlineWidth));
    p.setBrush(QColor(220, 50, 40));
    p.drawPolygon(
        QPolygonF({QPointF(8.0, 7.0), QPointF(11.5, 7.0), QPointF(11.5, 5.0), QPointF(15.5, 8.5),
                   QPointF(11.5, 12.0), QPointF(11.5, 10.0), QPointF(8.0, 10.0)}));
}

QPixmap Draw(MenuButtonImage image, int size, const Ink& ink) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / kGrid, size / kGrid);
    switch (image) {
    case MenuButtonImage::Open:
        DrawOpen(painter, ink);
        break;
    case MenuButtonImage::Download:
        DrawDownload(painter, ink);
        break;
    case MenuButtonImage::PortSetup:
        DrawPortSetup(painter, ink);
        break;
    case MenuButtonImage::Reboot:
        DrawReboot(painter, ink);
        break;
    case MenuButtonImage::Erase:
        DrawErase(painter, ink);
        break;
    case MenuButtonImage::Exit:
        DrawExit(painter, ink);
        break;
    }
    return pixmap;
}

} // namespace

QIcon MenuButtonIcon(MenuButtonImage image, const QColor& face) {
    const Ink ink{face};
    QIcon icon;
    // The disabled look is derived by the style.
    for (int size : {16, 32})
        icon.addPixmap(Draw(image, size, ink));
    return icon;
}

} // namespace tarvo::loader
