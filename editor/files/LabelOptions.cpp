#include "editor/files/LabelOptions.h"

#include "common/AsciiCase.h"
#include "editor/labels/DecimalText.h"

#include <optional>
#include <string_view>

namespace tarvo {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A plain decimal number, read the same under every locale.
std::optional<double> Millimetres(std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (whole.empty() || whole.size() > 3 || fraction.size() > 3 ||
        (point != std::string_view::npos && fraction.empty()))
        return std::nullopt;
    double value = 0;
    for (const char c : whole) {
        if (!IsDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    double scale = 1;
    for (const char c : fraction) {
        if (!IsDigit(c))
            return std::nullopt;
        scale /= 10;
        value += (c - '0') * scale;
    }
    return value;
}

} // namespace

LabelCommand ParseLabelCommand(const std::vector<std::string>& words) {
    LabelCommand command;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--paper" || word == "--size") {
            if (i + 1 == words.size()) {
                command.error = word + " needs a value";
                return command;
            }
            const std::string& value = words[++i];
            if (word == "--paper") {
                if (EqualIgnoringAsciiCase(value, "a4")) {
                    command.settings.paper = labels::Paper::A4;
                } else if (EqualIgnoringAsciiCase(value, "letter")) {
                    command.settings.paper = labels::Paper::Letter;
                } else {
                    command.error = "unknown paper '" + value + "' (a4 or letter)";
                    return command;
                }
                continue;
            }
            const std::optional<double> size = Millimetres(value);
            if (!size || *size < labels::kMinInsertMm || *size > labels::kMaxInsertMm) {
                command.error = "--size takes millimetres from " +
                                labels::DecimalText(labels::kMinInsertMm, 1) + " to " +
                                labels::DecimalText(labels::kMaxInsertMm, 1) + ", not '" + value +
                                "'";
                return command;
            }
            command.settings.insertMm = *size;
            continue;
        }
        if (word.size() > 1 && word[0] == '-') {
            command.error = "unknown option '" + word + "' for --labels";
            return command;
        }
        files.push_back(word);
    }
    if (files.size() != 2) {
        command.error = "--labels needs a definition file and an output file";
        return command;
    }
    command.definition = files[0];
    command.output = files[1];
    return command;
}

} // namespace tarvo
