#include "editor/labels/TextFit.h"

#include <cmath>

namespace tarvo::labels {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The end of the UTF-8 character that starts at `i`: behind its continuation
// bytes (a stray continuation byte counts as a character of its own).
std::size_t CharacterEnd(std::string_view text, std::size_t i) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
        ++i;
    return i;
}

// The start of the last UTF-8 character of a non-empty `text`.
std::size_t LastCharacterStart(std::string_view text) {
    std::size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
        --i;
    return i;
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSpace(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !IsSpace(text[i]))
            ++i;
        if (i > start)
            words.push_back(text.substr(start, i - start));
    }
    return words;
}

} // namespace

double LineHeightMm(double sizePt) {
    return sizePt * kMmPerPt * kLineSpacing;
}

std::vector<std::string> WrapText(std::string_view text, double widthMm, double sizePt,
                                  const TextMeasure& measure) {
    const auto fits = [&](std::string_view line) {
        return measure.WidthMm(line, sizePt) <= widthMm + kSlackMm;
    };
    std::vector<std::string> lines;
    std::string current;
    for (std::string_view word : Words(text)) {
        if (!current.empty()) {
            const std::string joined = current + " " + std::string(word);
            if (fits(joined)) {
                current = joined;
                continue;
            }
            lines.push_back(std::move(current));
            current.clear();
        }
        // The word starts a line; a word too wide is broken, each piece as
        // long as fits.
        while (!fits(word)) {
            std::size_t end = CharacterEnd(word, 0);
            while (end < word.size()) {
                const std::size_t next = CharacterEnd(word, end);
                if (!fits(word.substr(0, next)))
                    break;
                end = next;
            }
            if (end == word.size())
                break;
            lines.emplace_back(word.substr(0, end));
            word.remove_prefix(end);
        }
        current = std::string(word);
    }
    if (!current.empty())
        lines.push_back(std::move(current));
    return lines;
}

std::string CutWithEllipsis(std::string_view line, double widthMm, double sizePt,
                            const TextMeasure& measure) {
    std::string kept(line);
    for (;;) {
        while (!kept.empty() && IsSpace(kept.back()))
            kept.pop_back();
        if (kept.empty())
            return std::string(kEllipsis);
        const std::string candidate = kept + std::string(kEllipsis);
        if (measure.WidthMm(candidate, sizePt) <= widthMm + kSlackMm)
            return candidate;
        kept.erase(LastCharacterStart(kept));
    }
}

FittedText FitText(std::string_view text, double widthMm, double heightMm,
                   const TextMeasure& measure) {
    FittedText fitted;
    const std::vector<std::string_view> words = Words(text);
    if (words.empty())
        return fitted;
    const int steps =
        static_cast<int>(std::lround((kLargestTextPt - kSmallestTextPt) / kTextStepPt));
    const auto fitsAt = [&](double sizePt, bool mayBreakWords) {
        if (!mayBreakWords)
            for (const std::string_view word : words)
                if (measure.WidthMm(word, sizePt) > widthMm + kSlackMm)
                    return false;
        fitted.sizePt = sizePt;
        fitted.lines = WrapText(text, widthMm, sizePt, measure);
        return static_cast<double>(fitted.lines.size()) * LineHeightMm(sizePt) <=
               heightMm + kSlackMm;
    };
    // Whole words at a smaller size read better than broken ones at a larger
    // size; words are broken only when no size keeps them whole.
    for (const bool mayBreakWords : {false, true})
        for (int step = 0; step <= steps; ++step)
            if (fitsAt(kLargestTextPt - step * kTextStepPt, mayBreakWords))
                return fitted;
    // Too long even at the smallest size: keep what fits.
    const auto room = static_cast<std::size_t>(
        std::max(1.0, std::floor((heightMm + kSlackMm) / LineHeightMm(fitted.sizePt))));
    fitted.lines.resize(room);
    fitted.lines.back() = CutWithEllipsis(fitted.lines.back(), widthMm, fitted.sizePt, measure);
    fitted.cut = true;
    return fitted;
}

} // namespace tarvo::labels
