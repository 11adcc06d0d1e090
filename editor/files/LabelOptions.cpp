/*
 * Sorts the words of a label command into two files and the settings in one pass from left to
 * right. The first bad word ends the pass with its message in error; what was read before it stays
 * in the result, so error must be looked at first.
 */
#include "editor/files/LabelOptions.h"

#include "common/AsciiCase.h"
#include "editor/labels/DecimalText.h"

#include <optional>

namespace tarvo {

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
            // Stepping i keeps the value from being read again as a word. It is taken whatever it
            // looks like: "--paper --size" fails with "--size" as an unknown paper.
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
            const std::optional<double> size = labels::ReadDecimalText(value);
            if (!size || !labels::InsertSizeAllowed(*size)) {
                command.error = "--size takes millimetres from " +
                                labels::DecimalText(labels::kMinInsertMm, 1) + " to " +
                                labels::DecimalText(labels::kMaxInsertMm, 1) + ", not '" + value +
                                "'";
                return command;
            }
            command.settings.insertMm = *size;
            continue;
        }
        // A lone "-" and an empty word are no options and count as files.
        if (word.size() > 1 && word[0] == '-') {
            command.error = "unknown option '" + word + "' for --labels";
            return command;
        }
        files.push_back(word);
    }
    // Counted after the loop, as options may follow the files. A repeated option is no error; its
    // last value wins.
    if (files.size() != 2) {
        command.error = "--labels needs a definition file and an output file";
        return command;
    }
    command.definition = files[0];
    command.output = files[1];
    return command;
}

} // namespace tarvo
