/*
 * Reads a definition file and judges its raw bytes before they become an IniFile.
 * ReadDefinitionSource turns the file status into an outcome, then looks for a control byte, then
 * for section lines, and the first check that fails sets outcome and reason and ends the reading.
 * The bytes move into `ini` after these checks, so `ini` is filled just for outcome Read. Oddities
 * that do not stop the reading are gathered in `warning`, one to a line.
 */
#include "editor/files/DefinitionSource.h"

#include "common/RegularFile.h"
#include "common/Utf8Path.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>

namespace tarvo {

namespace {

// How much of a line a warning quotes.
constexpr std::size_t kLineExcerpt = 40;

// Takes an unsigned char on purpose: as a signed char, bytes from 0x80 up would be negative and
// fall under the 0x20 test, which would refuse accented text.
bool IsForeign(unsigned char c) {
    return (c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F;
}

std::string ByteText(std::uint8_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Returns a view into the caller's bytes, not a copy; a line of nothing but blanks comes back
// empty.
std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && IsBlank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && IsBlank(line.back()))
        line.remove_suffix(1);
    return line;
}

bool IsAscii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// What the lines of a file say about it being a definition: every definition
// has a section line ("[GLOBAL_PARAMETERS]", "[KEY0]"); a line that starts a
// section name without closing it opens no section, so its key is lost.
struct SectionLines {
    bool blank = true; // nothing but blanks and line ends
    bool anySection = false;
    std::size_t firstUnclosed = 0; // its number from 1; 0 when there is none
    std::string firstUnclosedText;
    // Counts the first unclosed line as well, so the warning subtracts one for "more".
    std::size_t unclosed = 0;
};

SectionLines ScanSectionLines(std::string_view bytes) {
    SectionLines found;
    // A byte order mark would hide the '[' of a first line, and a file whose sole section stands
    // there would look as if it had none.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    std::size_t number = 0;
    while (!bytes.empty()) {
        // Lines end in CR LF, LF or a lone CR, as the INI reader reads them.
        const std::size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
        const std::string_view line = Trimmed(bytes.substr(0, end));
        std::size_t next = end;
        if (next < bytes.size())
            next += bytes.substr(next, 2) == "\r\n" ? 2 : 1;
        // `line` stays valid, since this moves the view and not the bytes. At least one byte goes
        // in each round, so the loop ends.
        bytes.remove_prefix(next);
        ++number;
        if (line.empty())
            continue;
        found.blank = false;
        if (line.front() != '[')
            continue;
        if (line.find(']') != std::string_view::npos) {
            found.anySection = true;
        } else if (found.unclosed++ == 0) {
            // The count goes up for every unclosed line, but number and text are kept for the
            // first alone.
            found.firstUnclosed = number;
            // The encoding is not settled yet, so a line with bytes beyond ASCII is not quoted;
            // the warning then gives just its number.
            found.firstUnclosedText = IsAscii(line) ? Excerpt(line, kLineExcerpt) : "";
        }
    }
    return found;
}

std::string UnclosedSectionWarning(const std::string& name, const SectionLines& lines) {
    std::string text = name + ": line " + std::to_string(lines.firstUnclosed);
    if (!lines.firstUnclosedText.empty())
        text += " (" + lines.firstUnclosedText + ")";
    text += " has no closing ']': it opens no section, and the lines under it are not read as "
            "a section of their own";
    if (lines.unclosed > 1)
        text += " (and " + std::to_string(lines.unclosed - 1) + " more such line" +
                (lines.unclosed > 2 ? "s" : "") + ")";
    return text + ".";
}

} // namespace

std::optional<ForeignByte> FindForeignByte(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (IsForeign(c))
            return ForeignByte{i, c};
    }
    return std::nullopt;
}

DefinitionSource ReadDefinitionSource(const std::string& path) {
    DefinitionSource source;
    RegularFileBytes file = readRegularFile(path, kMaxDefinitionFileBytes);
    switch (file.status) {
    case RegularFileStatus::Ok:
        break;
    case RegularFileStatus::NotFound:
        source.outcome = DefinitionSource::Outcome::Missing;
        return source;
    case RegularFileStatus::Folder:
    case RegularFileStatus::NotRegular:
    case RegularFileStatus::TooLarge:
        source.outcome = DefinitionSource::Outcome::Refused;
        // For these statuses `problem` is a phrase that needs a subject, such as "is not a regular
        // file"; for the failures below it is used as it stands.
        source.reason = "it " + file.problem;
        return source;
    case RegularFileStatus::OpenFailed:
    case RegularFileStatus::ReadFailed:
        source.outcome = DefinitionSource::Outcome::Unreadable;
        source.reason = file.problem;
        return source;
    }
    // Runs before the section scan, so a picture or UTF-16 text is reported by its control byte
    // and offset rather than as lacking a section line.
    if (const std::optional<ForeignByte> foreign = FindForeignByte(file.bytes)) {
        source.outcome = DefinitionSource::Outcome::Refused;
        source.reason = "it is not a definition file (it holds the control byte " +
                        ByteText(foreign->value) + " at offset " + std::to_string(foreign->offset) +
                        ")";
        return source;
    }
    // An empty file is a new definition; text without a section line is none.
    const SectionLines lines = ScanSectionLines(file.bytes);
    if (!lines.blank && !lines.anySection) {
        source.outcome = DefinitionSource::Outcome::Refused;
        source.reason = "it is not a definition file (it has no [section] line)";
        return source;
    }
    const std::string name = Utf8FromPath(PathFromUtf8(path).filename());
    source.outcome = DefinitionSource::Outcome::Read;
    // Empties `file.bytes`, so checks on the raw bytes must come before this. `lines` owns its
    // text and remains usable.
    source.ini = IniFile::fromOwnedBytes(std::move(file.bytes));
    if (lines.unclosed != 0)
        source.warning = UnclosedSectionWarning(name, lines);
    if (const std::size_t line = source.ini.mixedEncodingLine(); line != 0) {
        // The line break goes between two warnings, never in front of a single one; the command
        // line prints a "warning:" line for each.
        if (!source.warning.empty())
            source.warning += '\n';
        source.warning += name + " mixes UTF-8 text with text in another encoding (line " +
                          std::to_string(line) +
                          " is not UTF-8), so it is read as Windows-1252 throughout: names "
                          "written in UTF-8 show as other characters, and saving keeps them so.";
    }
    return source;
}

std::string Excerpt(std::string_view text, std::size_t maxCharacters) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes of UTF-8 belong to the character before them.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        // Cuts when one character more than allowed begins, so text of exactly `maxCharacters`
        // comes back whole, without dots. "Küche" with a limit of 2 is cut at byte 3 and gives
        // "Kü...".
        if (characters == maxCharacters)
            return std::string(text.substr(0, i)) + "...";
        ++characters;
    }
    return std::string(text);
}

} // namespace tarvo
