/*
 * Turns a laid-out label sheet into PDF bytes in memory and hands them to the atomic file writer.
 * The two entry points at the end chain key texts, layout and writing, and the layout measures
 * with the same font and resolution as the drawing, so line breaks chosen in millimetres hold on
 * the page. Coordinates stay in millimetres from the page's top left corner until they are drawn.
 * A sheet that carries an error is refused before anything is drawn, so the target path comes into
 * play only once the PDF is complete.
 */
#include "editor/labelpdf/LabelSheetPdf.h"

#include "common/AtomicFile.h"
#include "editor/labels/KeyLabelText.h"

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

namespace tarvo::labels {

namespace {

// The PDF is drawn at this many dots per inch; the widths of the layout are
// measured at the same resolution, so a line is as wide on paper as the
// layout made room for.
constexpr int kDotsPerInch = 1200;
constexpr double kMmPerInch = 25.4;
// Stroke widths: the thin one for the squares' outlines, the other for cut marks and dividers. The
// SVG writer spells out the same 0.1 and 0.2.
constexpr double kThinLineMm = 0.1;
constexpr double kLineMm = 0.2;

// 25.4 mm gives 1200 dots and 0.2 mm about 9.45; the fraction is kept, since the painter takes
// floating-point coordinates.
double Dots(double mm) {
    return mm / kMmPerInch * kDotsPerInch;
}

// The sans-serif face the sheet is printed in, at `sizePt` points, unhinted
// so that widths scale with the size.
QFont SheetFont(double sizePt) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPointSizeF(sizePt);
    return font;
}

// Measures for the layout without a PDF at hand: a one-pixel image that is never painted on stands
// in for the page's resolution.
class QtTextMeasure final : public TextMeasure {
  public:
    QtTextMeasure() : device_(1, 1, QImage::Format_Mono) {
        // QImage keeps its resolution in whole dots per metre; adding 0.5 before the cast rounds
        // 47244.09 to 47244.
        const int dotsPerMetre = static_cast<int>(kDotsPerInch / kMmPerInch * 1000 + 0.5);
        device_.setDotsPerMeterX(dotsPerMetre);
        device_.setDotsPerMeterY(dotsPerMetre);
    }

    double WidthMm(std::string_view utf8, double sizePt) const override {
        // The font size is in points, so its width in dots depends on the device. Without
        // `device_` the metrics would follow the screen's resolution and the conversion below
        // would give wrong millimetres.
        const QFontMetricsF metrics(SheetFont(sizePt), &device_);
        const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
        return metrics.horizontalAdvance(text) / kDotsPerInch * kMmPerInch;
    }

  private:
    QImage device_;
};

// Whatever is not Letter is A4, the same rule as in PaperWidthMm and PaperHeightMm, so the page
// matches the layout.
QPageSize PageSizeOf(Paper paper) {
    return QPageSize(paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4);
}

QString Text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

void DrawLine(QPainter& painter, const SheetLine& line) {
    painter.drawLine(QPointF(Dots(line.x1Mm), Dots(line.y1Mm)),
                     QPointF(Dots(line.x2Mm), Dots(line.y2Mm)));
}

// Draws in the pen the caller has set. `drawText` takes the left end of the baseline, so centred
// text is moved left by half its width, measured on the PDF device to be in the same dots as `x`.
void DrawText(QPainter& painter, QPaintDevice& device, const SheetText& text) {
    if (text.text.empty())
        return;
    const QFont font = SheetFont(text.sizePt);
    const QString line = Text(text.text);
    double x = Dots(text.xMm);
    if (text.anchor == TextAnchor::Middle)
        x -= QFontMetricsF(font, &device).horizontalAdvance(line) / 2;
    painter.setFont(font);
    painter.drawText(QPointF(x, Dots(text.baselineMm)), line);
}

// The flat cap ends a stroke exactly at its end points. Qt's default square cap would lengthen a
// 0.2 mm line by 0.1 mm at both ends and bring the cut marks closer to the corners.
QPen Pen(const QColor& colour, double widthMm) {
    QPen pen(colour, Dots(widthMm));
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// The painter's pen carries over from one call to the next, so each colour must be set before the
// text or line it is meant for.
void DrawSheet(QPainter& painter, QPaintDevice& device, const LabelSheet& sheet) {
    const QColor black(Qt::black);
    const QColor grey(0x60, 0x60, 0x60);
    const QColor outline(0xc0, 0xc0, 0xc0);
    painter.setPen(black);
    DrawText(painter, device, sheet.title);
    painter.setPen(Pen(black, kLineMm));
    for (const SheetLine& mark : sheet.cutMarks)
        DrawLine(painter, mark);
    for (const LabelInsert& insert : sheet.inserts) {
        painter.setPen(Pen(outline, kThinLineMm));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(
            QRectF(Dots(insert.xMm), Dots(insert.yMm), Dots(insert.sizeMm), Dots(insert.sizeMm)));
        painter.setPen(grey);
        DrawText(painter, device, insert.keyNumber);
        painter.setPen(black);
        for (const SheetText& line : insert.lines)
            DrawText(painter, device, line);
        if (insert.hasDivider) {
            painter.setPen(Pen(black, kLineMm));
            DrawLine(painter, insert.divider);
        }
    }
}

} // namespace

std::unique_ptr<TextMeasure> MakeQtTextMeasure() {
    return std::make_unique<QtTextMeasure>();
}

Result WriteLabelSheetPdf(const LabelSheet& sheet, const std::string& path) {
    if (!sheet.ok())
        return Result::failure(sheet.error);
    QByteArray bytes;
    {
        // Leaving this block destroys the painter, the writer and the buffer in that order, so the
        // writer is done with `bytes` before they are read below.
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly))
            return Result::failure("Unable to write to " + path + ": the PDF could not be made");
        QPdfWriter writer(&buffer);
        // Must be the resolution that Dots converts with, or the whole sheet would come out
        // scaled.
        writer.setResolution(kDotsPerInch);
        writer.setTitle(Text(sheet.title.text));
        writer.setCreator(QStringLiteral("KeywrightTarvo"));
        // Zero margins put the painter's origin on the corner of the page, where the sheet's
        // coordinates start; the layout has already kept its own margin.
        writer.setPageLayout(QPageLayout(PageSizeOf(sheet.paper), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&writer))
            return Result::failure("Unable to write to " + path + ": the PDF could not be made");
        painter.setRenderHint(QPainter::Antialiasing);
        DrawSheet(painter, writer, sheet);
        // Ended by hand because the destructor could not report a failure to finish the document.
        if (!painter.end())
            return Result::failure("Unable to write to " + path + ": the PDF could not be made");
    }
    return writeFileAtomically(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

Result MakeLabelSheetPdf(const TKeypadClass& keypad, int layout, const LabelSettings& settings,
                         const std::string& path, const std::string& title) {
    const std::unique_ptr<TextMeasure> measure = MakeQtTextMeasure();
    // `layout` must be the same in both calls: texts for 24 keys laid out for 48 would leave keys
    // 25 to 48 blank. A layout failure travels inside the sheet and comes back as this function's
    // result.
    return WriteLabelSheetPdf(
        LayOutLabelSheet(KeyLabelTexts(keypad, layout), layout, settings, *measure, title), path);
}

Result MakeBlankLabelSheetPdf(int layout, const LabelSettings& settings, const std::string& path,
                              const std::string& title) {
    const std::unique_ptr<TextMeasure> measure = MakeQtTextMeasure();
    return WriteLabelSheetPdf(
        LayOutLabelSheet(BlankKeyLabelTexts(layout), layout, settings, *measure, title), path);
}

} // namespace tarvo::labels
