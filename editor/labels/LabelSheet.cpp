/*
 * Computes where everything on a label sheet goes, in millimetres, without drawing any of it. The
 * size check comes first and a failure returns a sheet with its error set; otherwise the block of
 * title, inserts and cut marks is centred on the page and the inserts are filled row by row. The
 * size check, the search for the largest size and the placement all rest on the same gaps and
 * margins, so a change to one of these formulas must be carried into the others.
 */
#include "editor/labels/LabelSheet.h"

#include "editor/labels/DecimalText.h"
#include "editor/labels/TextFit.h"

#include "editor/model/KeypadClass.h"

#include <cmath>

namespace tarvo::labels {

namespace {

constexpr int kRows = 6;
// Room the cut marks take outside each corner.
constexpr double kMarkReachMm = kCutMarkOffsetMm + kCutMarkMm;
// Clear space above and below the divider.
constexpr double kDividerClearMm = 0.5;
// Where the middle of a line's capitals sits above its baseline, as a share
// of its size: a line is centred on that height.
constexpr double kCapitalMiddle = 0.35;

// 24 keys make 4 columns and 48 make 8.
int Columns(int layout) {
    return KeyCountOf(layout) / kRows;
}

double TitleHeightMm() {
    return kTitlePt * kMmPerPt;
}

// There is one gap fewer than there are inserts: 4 inserts of 14 mm span 56 + 18 = 74 mm.
double GridSpanMm(int count, double insertMm) {
    return count * insertMm + (count - 1) * kInsertGapMm;
}

// Width and height of everything printed: the title, the inserts and the
// marks around them.
double BlockWidthMm(int layout, double insertMm) {
    // Marks stick out 2.5 mm on both sides, so the 74 mm grid of the 24-key layout needs 79 mm.
    return GridSpanMm(Columns(layout), insertMm) + 2 * kMarkReachMm;
}

// The marks' reach counts once, for the bottom row: those above the top row lie within the title
// gap. Six rows of 14 mm come to about 126 mm.
double BlockHeightMm(double insertMm) {
    return TitleHeightMm() + kTitleGapMm + GridSpanMm(kRows, insertMm) + kMarkReachMm;
}

// The slack lets a block through that exceeds the free area by no more than a rounding error.
bool Fits(int layout, Paper paper, double insertMm) {
    return BlockWidthMm(layout, insertMm) <= PaperWidthMm(paper) - 2 * kPageMarginMm + kSlackMm &&
           BlockHeightMm(insertMm) <= PaperHeightMm(paper) - 2 * kPageMarginMm + kSlackMm;
}

std::string LayoutName(int layout) {
    return std::to_string(KeyCountOf(layout)) + "-key keypad";
}

// The lines of `text` set in the box, centred in it.
void PlaceText(std::vector<SheetText>& out, std::string_view text, double left, double top,
               double width, double height, const TextMeasure& measure) {
    const FittedText fitted = FitText(text, width, height, measure);
    const double lineHeight = LineHeightMm(fitted.sizePt);
    // The space left over is split evenly above and below the lines.
    const double firstTop = top + (height - fitted.lines.size() * lineHeight) / 2;
    for (std::size_t i = 0; i < fitted.lines.size(); ++i) {
        SheetText line;
        line.text = fitted.lines[i];
        line.xMm = left + width / 2;
        // The middle of line `i` plus 0.35 of the text size: at 12 pt, which is 4.23 mm, the
        // baseline lies 1.48 mm below the line's middle.
        line.baselineMm =
            firstTop + (i + 0.5) * lineHeight + kCapitalMiddle * fitted.sizePt * kMmPerPt;
        line.sizePt = fitted.sizePt;
        line.anchor = TextAnchor::Middle;
        out.push_back(std::move(line));
    }
}

// Only `levelTwo` decides on the divider, so a key whose first level is empty still gets one when
// the second has text. The key number goes into the gap above the square and is lost when the
// insert is cut out.
LabelInsert MakeInsert(const KeyLabelText& text, int key, double x, double y, double size,
                       const TextMeasure& measure) {
    LabelInsert insert;
    insert.key = key;
    insert.xMm = x;
    insert.yMm = y;
    insert.sizeMm = size;
    insert.keyNumber =
        SheetText{std::to_string(key), x + 1.0, y - 1.0, kKeyNumberPt, TextAnchor::Start};
    const double inner = size - 2 * kInsertPaddingMm;
    const double left = x + kInsertPaddingMm;
    const double top = y + kInsertPaddingMm;
    if (text.levelTwo.empty()) {
        PlaceText(insert.lines, text.levelOne, left, top, inner, inner, measure);
        return insert;
    }
    const double middle = y + size / 2;
    // For a 14 mm insert both halves are 5.5 mm high: from 1 to 6.5 mm and from 7.5 to 13 mm below
    // the top edge, with the divider at 7 mm.
    const double half = middle - kDividerClearMm - top;
    PlaceText(insert.lines, text.levelOne, left, top, inner, half, measure);
    PlaceText(insert.lines, text.levelTwo, left, middle + kDividerClearMm, inner, half, measure);
    insert.hasDivider = true;
    insert.divider = SheetLine{left, middle, left + inner, middle};
    return insert;
}

// Two marks at each corner, on the lines of the square's edges, outside it.
void AddCutMarks(std::vector<SheetLine>& marks, double x, double y, double size) {
    for (const double cornerX : {x, x + size}) {
        for (const double cornerY : {y, y + size}) {
            // The exact comparison works because `cornerX` is a copy of `x` or of `x + size`. The
            // direction points away from the square: a left edge at 20 mm gets its horizontal
            // marks from 19.5 to 17.5 mm.
            const double outX = cornerX == x ? -1 : 1;
            const double outY = cornerY == y ? -1 : 1;
            marks.push_back({cornerX + outX * kCutMarkOffsetMm, cornerY,
                             cornerX + outX * kMarkReachMm, cornerY});
            marks.push_back({cornerX, cornerY + outY * kCutMarkOffsetMm, cornerX,
                             cornerY + outY * kMarkReachMm});
        }
    }
}

} // namespace

// A NaN fails both comparisons and is refused too.
bool InsertSizeAllowed(double insertMm) {
    return insertMm >= kMinInsertMm && insertMm <= kMaxInsertMm;
}

std::string_view PaperName(Paper paper) {
    return paper == Paper::Letter ? "Letter" : "A4";
}

double PaperWidthMm(Paper paper) {
    return paper == Paper::Letter ? 215.9 : 210.0;
}

double PaperHeightMm(Paper paper) {
    return paper == Paper::Letter ? 279.4 : 297.0;
}

std::string LabelSheetTitle(std::string_view definitionName, int layout) {
    const std::string name = definitionName.empty() ? "Keycap labels" : std::string(definitionName);
    return name + ", " + LayoutName(layout);
}

// Solves the conditions of Fits for the insert size, without the slack: n inserts and n - 1 gaps
// fit a length when the size is at most (length + gap) / n - gap. For 48 keys on A4 the width
// allows 191 / 8 - 6 = 17.875 mm and the height about 39.16 mm, so the answer is 17.8.
double LargestInsertMm(int layout, Paper paper) {
    const double byWidth =
        (PaperWidthMm(paper) - 2 * kPageMarginMm - 2 * kMarkReachMm + kInsertGapMm) /
            Columns(layout) -
        kInsertGapMm;
    const double byHeight = (PaperHeightMm(paper) - 2 * kPageMarginMm - TitleHeightMm() -
                             kTitleGapMm - kMarkReachMm + kInsertGapMm) /
                                kRows -
                            kInsertGapMm;
    // Rounds down, since the next tenth up would not fit. The small addend keeps an exact tenth
    // from dropping to the one below through floating-point error.
    return std::floor(std::min(byWidth, byHeight) * 10 + 1e-6) / 10;
}

std::string LabelSheetProblem(int layout, const LabelSettings& settings) {
    const double size = settings.insertMm;
    if (!InsertSizeAllowed(size))
        return "The insert size must lie between " + DecimalText(kMinInsertMm, 1) + " and " +
               DecimalText(kMaxInsertMm, 1) + " mm.";
    // Two places for the refused size, because 18.64 would otherwise read as 18.6, the size named
    // as fitting for 48 keys on Letter.
    if (!Fits(layout, settings.paper, size))
        return "Inserts of " + DecimalText(size, 2) + " mm for the " + LayoutName(layout) +
               " do not fit on " + std::string(PaperName(settings.paper)) + " paper; at most " +
               DecimalText(LargestInsertMm(layout, settings.paper), 1) + " mm fit.";
    return {};
}

LabelSheet LayOutLabelSheet(const std::vector<KeyLabelText>& texts, int layout,
                            const LabelSettings& settings, const TextMeasure& measure,
                            std::string title) {
    LabelSheet sheet;
    sheet.paper = settings.paper;
    sheet.widthMm = PaperWidthMm(settings.paper);
    sheet.heightMm = PaperHeightMm(settings.paper);
    // On failure the sheet leaves with only its paper, page size and error set.
    if (std::string problem = LabelSheetProblem(layout, settings); !problem.empty()) {
        sheet.error = std::move(problem);
        return sheet;
    }
    sheet.rows = kRows;
    sheet.columns = Columns(layout);
    const double size = settings.insertMm;
    // With 14 mm inserts for 24 keys on A4 the block starts at (210 - 79) / 2 = 65.5 mm and the
    // grid, past the marks, at 68 mm.
    const double blockLeft = (sheet.widthMm - BlockWidthMm(layout, size)) / 2;
    const double blockTop = (sheet.heightMm - BlockHeightMm(size)) / 2;
    const double gridLeft = blockLeft + kMarkReachMm;
    const double titleBaseline = blockTop + TitleHeightMm();
    const double gridTop = titleBaseline + kTitleGapMm;

    // A title wider than the inserts is cut.
    const double titleWidth = GridSpanMm(sheet.columns, size);
    // Only one branch runs, after the width is measured, so `title` is either moved from or read
    // for cutting.
    sheet.title.text = measure.WidthMm(title, kTitlePt) <= titleWidth + kSlackMm
                           ? std::move(title)
                           : CutWithEllipsis(title, titleWidth, kTitlePt, measure);
    sheet.title.xMm = gridLeft;
    sheet.title.baselineMm = titleBaseline;
    sheet.title.sizePt = kTitlePt;
    sheet.title.anchor = TextAnchor::Start;

    // Stands in for keys that `texts` lacks. Its own key is 0, which is why MakeInsert takes the
    // number separately.
    const KeyLabelText blank;
    for (int row = 0; row < sheet.rows; ++row) {
        for (int column = 0; column < sheet.columns; ++column) {
            const int key = row * sheet.columns + column + 1;
            const KeyLabelText* text = &blank;
            // Matches by number, so the order of `texts` does not matter; of several entries for
            // one key the last wins.
            for (const KeyLabelText& candidate : texts)
                if (candidate.key == key)
                    text = &candidate;
            const double x = gridLeft + column * (size + kInsertGapMm);
            const double y = gridTop + row * (size + kInsertGapMm);
            sheet.inserts.push_back(MakeInsert(*text, key, x, y, size, measure));
            AddCutMarks(sheet.cutMarks, x, y, size);
        }
    }
    return sheet;
}

} // namespace tarvo::labels
