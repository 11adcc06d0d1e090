/*
 * Draws the editor's icons in code, each on a transparent pixmap. The public functions pass a
 * paint function to Draw, which owns the pixmap and the painter; the shape helpers paint on the
 * painter they are given and set the pen and brush they need. Outlines that border on the
 * background go through Ink, which fits them to the face colour, while fills stay fixed. An icon
 * made for one face colour does not follow a later palette change; it has to be drawn again.
 */
#include "editor/window/Pictures.h"

#include "desktop/PaletteColours.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

#include <functional>

namespace tarvo::editor {

namespace {

// The toolbar shapes use coordinates written for this size. Nothing scales them, so a larger value
// would only add empty space at the right and bottom.
constexpr int kToolSize = 24;
constexpr int kLevelSize = 20;

const QColor kOutline(40, 40, 40);

// The colours of a picture's outlines: each named colour, or its nearest shade
// that reads on the colour the picture sits on (dark in a dark palette). Lines drawn inside a
// filled area keep their colour: the fill is the same in every palette.
struct Ink {
    // The background colour that the picture will sit on.
    QColor face;
    QColor Edge(const QColor& colour) const { return LegibleOn(colour, face); }
};

QIcon Draw(int size, const std::function<void(QPainter&)>& paint) {
    QPixmap pixmap(size, size);
    // A new pixmap's pixels are undefined until filled; transparent ones let the button show
    // through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    // The painter has to release the pixmap before the icon takes it.
    painter.end();
    return QIcon(pixmap);
}

// Coordinates end in .5 so that a line one pixel wide fills whole pixels: at x = 5.5 it covers 5
// to 6 and stays sharp under antialiasing.
void Page(QPainter& p, const Ink& ink) {
    QPainterPath page;
    page.moveTo(5.5, 2.5);
    page.lineTo(14.5, 2.5);
    page.lineTo(19.5, 7.5);
    page.lineTo(19.5, 21.5);
    page.lineTo(5.5, 21.5);
    page.closeSubpath();
    p.setPen(QPen(ink.Edge(kOutline), 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.setBrush(QColor(210, 210, 210));
    QPainterPath fold;
    fold.moveTo(14.5, 2.5);
    fold.lineTo(14.5, 7.5);
    fold.lineTo(19.5, 7.5);
    fold.closeSubpath();
    p.drawPath(fold);
}

// The back is painted first and the front over it. Both share the lower left corner, and the front
// leans right, past the back's edge.
void Folder(QPainter& p, const Ink& ink) {
    p.setPen(QPen(ink.Edge(QColor(150, 110, 20)), 1));
    p.setBrush(QColor(240, 200, 80));
    QPainterPath back;
    back.moveTo(2.5, 6.5);
    back.lineTo(9.5, 6.5);
    back.lineTo(11.5, 8.5);
    back.lineTo(20.5, 8.5);
    back.lineTo(20.5, 19.5);
    back.lineTo(2.5, 19.5);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor(250, 220, 120));
    QPainterPath front;
    front.moveTo(2.5, 19.5);
    front.lineTo(6.5, 11.5);
    front.lineTo(22.5, 11.5);
    front.lineTo(19.5, 19.5);
    front.closeSubpath();
    p.drawPath(front);
}

// Inner parts are measured from r, so the same disk serves Save at 17 pixels and Save As at 15.
void Disk(QPainter& p, const Ink& ink, const QRectF& r) {
    p.setPen(QPen(ink.Edge(QColor(20, 40, 90)), 1));
    p.setBrush(QColor(50, 90, 170));
    p.drawRoundedRect(r, 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(
        QRectF(r.left() + r.width() * 0.2, r.top() + 1.5, r.width() * 0.6, r.height() * 0.38));
    p.setBrush(QColor(200, 200, 210));
    // The height is cut by 1 to keep the bottom outline visible: for r from 3.5 to 20.5 the
    // shutter runs from 14.55 to 19.5.
    p.drawRect(QRectF(r.left() + r.width() * 0.25, r.bottom() - r.height() * 0.35, r.width() * 0.5,
                      r.height() * 0.35 - 1));
}

void Pencil(QPainter& p, const Ink& ink) {
    // Without save and restore, the shift and rotation would stay on the painter for whatever is
    // drawn next.
    p.save();
    p.translate(17, 14);
    // The pencil is described upright around the origin and then turned clockwise, which brings
    // its tip from (0, 7) to about (12, 19), at the lower left.
    p.rotate(45);
    p.setPen(QPen(ink.Edge(kOutline), 0.8));
    p.setBrush(QColor(240, 170, 40));
    p.drawRect(QRectF(-2, -8, 4, 11));
    p.setBrush(QColor(240, 210, 170));
    QPainterPath tip;
    tip.moveTo(-2, 3);
    tip.lineTo(2, 3);
    tip.lineTo(0, 7);
    tip.closeSubpath();
    p.drawPath(tip);
    p.restore();
}

void Sliders(QPainter& p, const Ink& ink) {
    p.setPen(QPen(ink.Edge(kOutline), 1.5, Qt::SolidLine, Qt::RoundCap));
    // The arrays go together by index: the second track lies at y = 12 and its knob, centred on x
    // = 8, spans 5.5 to 10.5.
    const double ys[] = {5.5, 12, 18.5};
    const double knobs[] = {15, 8, 13};
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(3, ys[i]), QPointF(21, ys[i]));
    // The knobs come after all the tracks, so they cover the lines beneath them.
    p.setPen(QPen(ink.Edge(kOutline), 1));
    p.setBrush(QColor(90, 150, 220));
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(knobs[i] - 2.5, ys[i] - 3.5, 5, 7), 1.5, 1.5);
}

void Connector(QPainter& p, const Ink& ink) {
    p.setPen(QPen(ink.Edge(kOutline), 1));
    p.setBrush(QColor(170, 175, 185));
    QPainterPath shell;
    shell.moveTo(2.5, 7.5);
    shell.lineTo(21.5, 7.5);
    shell.lineTo(18.5, 16.5);
    shell.lineTo(5.5, 16.5);
    shell.closeSubpath();
    p.drawPath(shell);
    p.setPen(Qt::NoPen);
    // The pins lie on the shell's fixed fill, so they take the plain colour; the cable below lies
    // on the background and goes through ink again.
    p.setBrush(kOutline);
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(QPointF(6 + i * 3, 10.5), 1, 1);
    // The lower row has one pin fewer and starts 1.5 further right, half the spacing of 3, so its
    // pins sit between the upper ones.
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF(7.5 + i * 3, 13.5), 1, 1);
    p.setPen(QPen(ink.Edge(kOutline), 1.5));
    p.drawLine(QPointF(12, 16.5), QPointF(12, 22));
}

void Keypad(QPainter& p, const Ink& ink, const QRectF& r) {
    p.setPen(QPen(ink.Edge(kOutline), 1));
    p.setBrush(QColor(80, 80, 90));
    p.drawRoundedRect(r, 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(166, 202, 240));
    // Four columns share the width: at 17 pixels a step is 4.25, a key 2.25 wide and the gap 2,
    // and the last key ends 0.5 before the right edge.
    const double step = r.width() / 4;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 2; ++row)
            p.drawRect(QRectF(r.left() + 1.5 + c * step, r.top() + 1.5 + row * 3.5, step - 2, 2.5));
    }
}

// The tip ends at y = 14.5, just above the keypad that Download places at 15.5.
void DownArrow(QPainter& p, const Ink& ink) {
    p.setPen(QPen(ink.Edge(QColor(0, 90, 0)), 1));
    p.setBrush(QColor(40, 170, 60));
    QPainterPath arrow;
    arrow.moveTo(9.5, 1.5);
    arrow.lineTo(14.5, 1.5);
    arrow.lineTo(14.5, 8.5);
    arrow.lineTo(18.5, 8.5);
    arrow.lineTo(12, 14.5);
    arrow.lineTo(5.5, 8.5);
    arrow.lineTo(9.5, 8.5);
    arrow.closeSubpath();
    p.drawPath(arrow);
}

void Check(QPainter& p, const Ink& ink) {
    // The wide round pen reaches 1.5 beyond the path, so the end at y = 2 is painted up to 0.5 and
    // still fits the picture.
    p.setPen(QPen(ink.Edge(QColor(0, 120, 40)), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath tick;
    tick.moveTo(8, 6);
    tick.lineTo(12, 10);
    tick.lineTo(20, 2);
    p.drawPath(tick);
}

void Question(QPainter& p, const Ink& ink) {
    // A ring wide enough to show whole around the round edge.
    p.setPen(QPen(ink.Edge(QColor(20, 60, 140)), 1.5));
    p.setBrush(QColor(60, 120, 210));
    p.drawEllipse(QRectF(2.5, 2.5, 19, 19));
    QFont font;
    font.setBold(true);
    // A size in pixels keeps the character fitted to the disc; a size in points would vary with
    // the screen's resolution.
    font.setPixelSize(15);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(2.5, 2.5, 19, 19), Qt::AlignCenter, QStringLiteral("?"));
}

void Label(QPainter& p, const Ink& ink) {
    p.setPen(QPen(ink.Edge(QColor(120, 70, 20)), 1));
    p.setBrush(QColor(250, 230, 170));
    QPainterPath tag;
    tag.moveTo(2.5, 12);
    tag.lineTo(8.5, 5.5);
    tag.lineTo(21.5, 5.5);
    tag.lineTo(21.5, 18.5);
    tag.lineTo(8.5, 18.5);
    tag.closeSubpath();
    p.drawPath(tag);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 12), 1.8, 1.8);
    p.setPen(QPen(QColor(120, 70, 20), 1.2));
    p.drawLine(QPointF(12, 10), QPointF(19, 10));
    p.drawLine(QPointF(12, 14), QPointF(17, 14));
}

// An arrow pointing up (or down) with its stem, inside a width of w.
QPainterPath ArrowPath(double left, double top, double w, double h, bool up) {
    const double mid = left + w / 2;
    // The stem's half width, measured to either side of mid: for w = 14 it is 3.08, so the stem is
    // 6.16 wide.
    const double stem = w * 0.22;
    const double head = h * 0.5;
    QPainterPath path;
    if (up) {
        path.moveTo(mid, top);
        path.lineTo(left + w, top + head);
        path.lineTo(mid + stem, top + head);
        path.lineTo(mid + stem, top + h);
        path.lineTo(mid - stem, top + h);
        path.lineTo(mid - stem, top + head);
        path.lineTo(left, top + head);
    } else {
        // The same outline mirrored top to bottom, with the head measured up from the lower edge.
        path.moveTo(mid, top + h);
        path.lineTo(left + w, top + h - head);
        path.lineTo(mid + stem, top + h - head);
        path.lineTo(mid + stem, top);
        path.lineTo(mid - stem, top);
        path.lineTo(mid - stem, top + h - head);
        path.lineTo(left, top + h - head);
    }
    path.closeSubpath();
    return path;
}

} // namespace

// A value without a case here would give a fully transparent icon.
QIcon ToolBarPicture(ToolPicture picture, const QColor& face) {
    const Ink ink{face};
    return Draw(kToolSize, [picture, ink](QPainter& p) {
        switch (picture) {
        case ToolPicture::New:
            Page(p, ink);
            break;
        case ToolPicture::Open:
            Folder(p, ink);
            break;
        case ToolPicture::Save:
            Disk(p, ink, QRectF(3.5, 3.5, 17, 17));
            break;
        case ToolPicture::SaveAs:
            // The disk is smaller and moved to the upper left, leaving room for the pencil, which
            // is drawn second and overlaps it.
            Disk(p, ink, QRectF(2.5, 2.5, 15, 15));
            Pencil(p, ink);
            break;
        case ToolPicture::Properties:
            Sliders(p, ink);
            break;
        case ToolPicture::SetPort:
            Connector(p, ink);
            break;
        case ToolPicture::Download:
            Keypad(p, ink, QRectF(3.5, 15.5, 17, 7));
            DownArrow(p, ink);
            break;
        case ToolPicture::Test:
            Keypad(p, ink, QRectF(3.5, 13.5, 17, 9));
            Check(p, ink);
            break;
        case ToolPicture::Help:
            Question(p, ink);
            break;
        case ToolPicture::KeyLabels:
            Label(p, ink);
            break;
        }
    });
}

// Only 1 and 2 have a picture; any other number gives a null icon.
QIcon LevelPicture(int number, const QColor& face) {
    const Ink ink{face};
    if (number == 1) {
        // Shift Level: a hollow arrow pointing up, as on a shift key.
        return Draw(kLevelSize, [ink](QPainter& p) {
            p.setPen(QPen(ink.Edge(QColor(10, 40, 120)), 1.2));
            p.setBrush(QColor(120, 170, 240));
            p.drawPath(ArrowPath(3, 2, 14, 16, true));
        });
    }
    if (number == 2) {
        // Toggle Level: an arrow up beside an arrow down.
        return Draw(kLevelSize, [ink](QPainter& p) {
            p.setPen(QPen(ink.Edge(QColor(130, 60, 0)), 1));
            p.setBrush(QColor(250, 150, 40));
            // Each arrow is 8 wide, from 1.5 to 9.5 and from 10.5 to 18.5, which leaves a gap of
            // one pixel between them.
            p.drawPath(ArrowPath(1.5, 2, 8, 16, true));
            p.drawPath(ArrowPath(10.5, 2, 8, 16, false));
        });
    }
    return {};
}

// Needs no face colour: the rim is a darker shade of the LED's own colour.
QIcon LedPicture(const QColor& colour) {
    return Draw(16, [colour](QPainter& p) {
        // The glow is centred on (6, 6), up and left of the disc's centre at (8, 8), so the LED
        // looks lit from that side.
        QRadialGradient glow(QPointF(6, 6), 8);
        glow.setColorAt(0, colour.lighter(170));
        glow.setColorAt(1, colour);
        p.setPen(QPen(colour.darker(180), 1));
        p.setBrush(glow);
        p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    });
}

QIcon DelayPicture(const QColor& face) {
    const Ink ink{face};
    return Draw(16, [ink](QPainter& p) {
        p.setPen(QPen(ink.Edge(kOutline), 1));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        // The hands lie on the white dial, so they keep the plain colour; only the rim meets the
        // background.
        p.setPen(QPen(kOutline, 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 8), QPointF(8, 4));
        p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
    });
}

} // namespace tarvo::editor
