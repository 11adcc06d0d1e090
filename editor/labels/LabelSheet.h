#pragma once

#include "editor/labels/KeyLabelText.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarvo::labels {

enum class Paper { A4, Letter };

// The side of each square insert in millimetres, and the range the settings
// allow.
//
// The default of 14 mm: the keypad's keys sit on the usual 19 mm key pitch,
// and a clear cap of that size holds a square insert of about 14 mm under its
// window; 14 mm fills the window with a little to spare for an uneven cut. At
// that size both layouts fit one page of A4 and of Letter.
inline constexpr double kDefaultInsertMm = 14.0;
inline constexpr double kMinInsertMm = 8.0;
inline constexpr double kMaxInsertMm = 40.0;

// True for an insert size within kMinInsertMm..kMaxInsertMm.
bool InsertSizeAllowed(double insertMm);

struct LabelSettings {
    Paper paper = Paper::A4;
    double insertMm = kDefaultInsertMm;

    friend bool operator==(const LabelSettings&, const LabelSettings&) = default;
};

// "A4" or "Letter".
std::string_view PaperName(Paper paper);
// Width and height of a portrait page in millimetres.
double PaperWidthMm(Paper paper);
double PaperHeightMm(Paper paper);

// How wide a text is when printed, in the font the sheet is printed in.
class TextMeasure {
  public:
    virtual ~TextMeasure() = default;
    // Width of `utf8` at `sizePt` points, in millimetres.
    virtual double WidthMm(std::string_view utf8, double sizePt) const = 0;
};

// Text sizes in points: the insert texts start at the largest size and shrink
// in steps down to the smallest, below which the last line that fits is cut
// with "…".
inline constexpr double kLargestTextPt = 12.0;
inline constexpr double kSmallestTextPt = 5.0;
inline constexpr double kTextStepPt = 0.5;
inline constexpr double kKeyNumberPt = 6.0;
inline constexpr double kTitlePt = 10.0;

// Distances on the sheet in millimetres.
inline constexpr double kPageMarginMm = 10.0;   // fits both papers' printable area
inline constexpr double kInsertGapMm = 6.0;     // between neighbouring inserts, for cutting
inline constexpr double kInsertPaddingMm = 1.0; // kept free inside the cut
inline constexpr double kCutMarkMm = 2.0;       // length of a cut mark
inline constexpr double kCutMarkOffsetMm = 0.5; // between a corner and its marks
inline constexpr double kTitleGapMm = 6.0;      // between the title's baseline and the inserts
inline constexpr double kMmPerPt = 25.4 / 72.0;
// A line of text takes this many times its size in height.
inline constexpr double kLineSpacing = 1.2;

enum class TextAnchor { Start, Middle };

// One line of text: `xMm` is its left end (Start) or its middle (Middle),
// `baselineMm` the height of its baseline from the top of the page.
struct SheetText {
    std::string text; // UTF-8
    double xMm = 0;
    double baselineMm = 0;
    double sizePt = 0;
    TextAnchor anchor = TextAnchor::Middle;

    friend bool operator==(const SheetText&, const SheetText&) = default;
};

// A straight line from (x1, y1) to (x2, y2), millimetres from the page's top
// left corner.
struct SheetLine {
    double x1Mm = 0;
    double y1Mm = 0;
    double x2Mm = 0;
    double y2Mm = 0;

    friend bool operator==(const SheetLine&, const SheetLine&) = default;
};

// One square insert: where it is cut out and what it says.
struct LabelInsert {
    int key = 0;    // key number, 1..48
    double xMm = 0; // left edge of the square
    double yMm = 0; // top edge of the square
    double sizeMm = 0;
    std::vector<SheetText> lines; // Level 1 lines, then Level 2 lines
    bool hasDivider = false;      // a line between Level 1 and Level 2
    SheetLine divider;
    SheetText keyNumber; // small print above the square, outside the cut

    friend bool operator==(const LabelInsert&, const LabelInsert&) = default;
};

// A page of inserts in the keypad's arrangement (6 rows of 4 or of 8, key 1
// at the top left, numbered row by row), centred on the page under a title
// line.
struct LabelSheet {
    Paper paper = Paper::A4;
    double widthMm = 0;
    double heightMm = 0;
    int rows = 0;
    int columns = 0;
    SheetText title;
    std::vector<LabelInsert> inserts; // in key order
    std::vector<SheetLine> cutMarks;  // two at each corner of every insert
    // Empty when the sheet was laid out; otherwise why it could not be, and
    // the sheet holds nothing else.
    std::string error;

    bool ok() const { return error.empty(); }
    friend bool operator==(const LabelSheet&, const LabelSheet&) = default;
};

// The title line of a sheet: "<definition name>, 24-key keypad", or, for an
// empty name (a blank template), "Keycap labels, 24-key keypad".
std::string LabelSheetTitle(std::string_view definitionName, int layout);

// The largest insert (whole tenths of a millimetre) whose sheet for `layout`
// fits `paper`.
double LargestInsertMm(int layout, Paper paper);

// Empty when inserts of `settings.insertMm` for `layout` fit the page and lie
// in the allowed range; otherwise the reason, as a sentence.
std::string LabelSheetProblem(int layout, const LabelSettings& settings);

// Lays out the sheet for `layout` (24 or 48; any other value is taken as 24)
// with the texts of `texts` (a key missing there gets a blank insert) and the
// title line `title`. Each level's text is wrapped at spaces (a word too long
// for a line is broken) and set at the largest size at which it fits its
// part of the insert: the whole insert within the padding, or its half above
// or below the divider when the key has a Level 2 text. A failure (an insert
// size outside the range, or inserts that do not fit the page) gives a sheet
// whose `error` says so. Blank templates are the same call with blank texts.
LabelSheet LayOutLabelSheet(const std::vector<KeyLabelText>& texts, int layout,
                            const LabelSettings& settings, const TextMeasure& measure,
                            std::string title);

} // namespace tarvo::labels
