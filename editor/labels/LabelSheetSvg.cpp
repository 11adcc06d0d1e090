/*
 * Writes a laid-out sheet as an SVG document in a string, using the layout's positions unchanged.
 * The view box has the same numbers as the page size in millimetres, so one user unit is one
 * millimetre and coordinates, font sizes and stroke widths need no further scaling. Text content
 * passes through the XML escaping on its way in.
 */
#include "editor/labels/LabelSheetSvg.h"

#include "editor/labels/DecimalText.h"

namespace tarvo::labels {

namespace {

constexpr std::string_view kStroke = "stroke=\"#000000\" stroke-width=\"0.2\"";

// Three places keep a thousandth of a millimetre, with a point under any locale as SVG requires.
std::string Mm(double value) {
    return DecimalText(value, 3);
}

// `text` for an XML attribute or element: the markup characters escaped, and
// the control characters XML 1.0 cannot hold left out (tab, line feed and
// carriage return become spaces, as a label shows them).
std::string XmlText(std::string_view text) {
    // Works byte by byte: the bytes of a multi-byte UTF-8 character are all 0x80 or above, so they
    // match no case and are copied as they are.
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\t':
        case '\n':
        case '\r':
            out += ' ';
            break;
        default:
            // Compared as an unsigned value, since a plain `char` may be negative for UTF-8 bytes,
            // which would then be dropped as control characters.
            if (byte >= 0x20 && byte != 0x7F)
                out += c;
        }
    }
    return out;
}

void AppendLine(std::string& svg, std::string_view indent, const SheetLine& line,
                std::string_view style) {
    svg += std::string(indent) + "<line x1=\"" + Mm(line.x1Mm) + "\" y1=\"" + Mm(line.y1Mm) +
           "\" x2=\"" + Mm(line.x2Mm) + "\" y2=\"" + Mm(line.y2Mm) + "\" " + std::string(style) +
           "/>\n";
}

// A point is 25.4/72 mm; the document's user unit is the millimetre.
void AppendText(std::string& svg, std::string_view indent, const SheetText& text,
                std::string_view fill) {
    if (text.text.empty())
        return;
    // A 10 pt text gets the font size 3.528. Centring is left to the viewer through `text-anchor`,
    // so it holds even when a fallback font with other widths is used.
    svg += std::string(indent) + "<text x=\"" + Mm(text.xMm) + "\" y=\"" + Mm(text.baselineMm) +
           "\" font-size=\"" + Mm(text.sizePt * kMmPerPt) + "\" text-anchor=\"" +
           (text.anchor == TextAnchor::Middle ? "middle" : "start") + "\" fill=\"" +
           std::string(fill) + "\">" + XmlText(text.text) + "</text>\n";
}

} // namespace

std::string LabelSheetSvg(const LabelSheet& sheet) {
    // A sheet with an error gives an empty string, not an empty drawing; the reason stays in
    // `sheet.error`.
    if (!sheet.ok())
        return {};
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
           Mm(sheet.widthMm) + "mm\" height=\"" + Mm(sheet.heightMm) + "mm\" viewBox=\"0 0 " +
           Mm(sheet.widthMm) + " " + Mm(sheet.heightMm) + "\" font-family=\"DejaVu Sans, Arial, " +
           "Helvetica, sans-serif\">\n";
    // The document's title, for viewers to show; the line after it draws the same words on the
    // page.
    svg += "  <title>" + XmlText(sheet.title.text) + "</title>\n";
    AppendText(svg, "  ", sheet.title, "#000000");
    for (const SheetLine& mark : sheet.cutMarks)
        AppendLine(svg, "  ", mark, kStroke);
    for (const LabelInsert& insert : sheet.inserts) {
        svg += "  <g id=\"key" + std::to_string(insert.key) + "\">\n";
        // `fill="none"` is needed because SVG fills shapes with black by default.
        svg += "    <rect x=\"" + Mm(insert.xMm) + "\" y=\"" + Mm(insert.yMm) + "\" width=\"" +
               Mm(insert.sizeMm) + "\" height=\"" + Mm(insert.sizeMm) +
               "\" fill=\"none\" stroke=\"#c0c0c0\" stroke-width=\"0.1\"/>\n";
        AppendText(svg, "    ", insert.keyNumber, "#606060");
        for (const SheetText& line : insert.lines)
            AppendText(svg, "    ", line, "#000000");
        if (insert.hasDivider)
            AppendLine(svg, "    ", insert.divider, kStroke);
        svg += "  </g>\n";
    }
    svg += "</svg>\n";
    return svg;
}

} // namespace tarvo::labels
