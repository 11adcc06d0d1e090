#include "common/IniFile.h"

#include "common/AsciiCase.h"
#include "common/Cp1252.h"
#include "common/RegularFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <unordered_set>

namespace tarvo {

namespace {

constexpr std::size_t npos = std::string::npos;
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The blanks trimmed from names and values, looked up rather than compared:
// every line read is trimmed.
constexpr std::array<bool, 256> kBlank = [] {
    std::array<bool, 256> blank{};
    for (const unsigned char c : {' ', '\t', '\r', '\n', '\v', '\f'})
        blank[c] = true;
    return blank;
}();

bool isBlank(char c) {
    return kBlank[static_cast<unsigned char>(c)];
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// What one line of the file is.
struct Parsed {
    enum Kind { Other, Section, Key } kind = Other;
    std::string_view name;      // section or key name, trimmed
    std::string_view value;     // key value, trimmed
    std::size_t valueStart = 0; // offset just past the key's '='
};

Parsed parseLine(std::string_view text) {
    Parsed p;
    const std::string_view body = trim(text);
    if (body.empty() || body.front() == ';')
        return p;
    if (body.front() == '[') {
        const auto close = body.rfind(']');
        if (close != npos) {
            p.kind = Parsed::Section;
            p.name = trim(body.substr(1, close - 1));
        }
        return p;
    }
    const auto eq = text.find('=');
    if (eq == npos)
        return p;
    p.name = trim(text.substr(0, eq));
    if (p.name.empty())
        return p;
    p.kind = Parsed::Key;
    p.value = trim(text.substr(eq + 1));
    p.valueStart = eq + 1;
    return p;
}

// Strict decimal integer within the int range, with optional sign.
bool parseInteger(std::string_view text, int& out) {
    text = trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return false;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    if (negative)
        value = -value;
    if (value < INT_MIN || value > INT_MAX)
        return false;
    out = static_cast<int>(value);
    return true;
}

std::string asUtf8(std::string_view text) {
    return isValidUtf8(text) ? std::string(text) : cp1252ToUtf8(text);
}

std::string_view endText(std::uint8_t end) {
    static constexpr std::string_view kEnds[] = {"", "\n", "\r\n", "\r"};
    return kEnds[end];
}

// How bytes are encoded, from one pass over them: whether they are valid UTF-8
// and, when they are not but also hold a UTF-8 sequence beyond ASCII, the
// offset of the first byte that breaks the rule (npos when they hold none).
struct Encoding {
    bool utf8 = true;
    std::size_t foreignAmongUtf8 = npos;
};

Encoding scanEncoding(std::string_view bytes) {
    bool utf8Seen = false;
    std::size_t firstBad = npos;
    for (std::size_t pos = skipAscii(bytes, 0); pos < bytes.size(); pos = skipAscii(bytes, pos)) {
        // A valid sequence beyond ASCII is longer than a byte; a malformed one
        // advances one byte.
        const std::size_t from = pos;
        utf8Next(bytes, pos);
        if (pos - from > 1)
            utf8Seen = true;
        else if (firstBad == npos)
            firstBad = from;
        if (utf8Seen && firstBad != npos)
            break;
    }
    return {firstBad == npos, utf8Seen ? firstBad : npos};
}

// The offset of the first `c` at or after `pos`, or npos.
std::size_t findByte(std::string_view text, std::size_t pos, char c) {
    if (pos >= text.size())
        return npos;
    const void* found = std::memchr(text.data() + pos, c, text.size() - pos);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : npos;
}

// The number of times `c` occurs in `text`.
std::size_t countByte(std::string_view text, char c) {
    std::size_t count = 0;
    for (std::size_t pos = findByte(text, 0, c); pos != npos; pos = findByte(text, pos + 1, c))
        ++count;
    return count;
}

// The CRs and LFs of a text in order, found with memchr: a file is mostly
// text between them.
class LineBreaks {
  public:
    explicit LineBreaks(std::string_view text)
        : text_(text), lf_(findByte(text, 0, '\n')), cr_(findByte(text, 0, '\r')) {}

    // The offset of the first CR or LF at or after `pos`, or npos.
    std::size_t next(std::size_t pos) {
        if (lf_ != npos && lf_ < pos)
            lf_ = findByte(text_, pos, '\n');
        if (cr_ != npos && cr_ < pos)
            cr_ = findByte(text_, pos, '\r');
        return std::min(lf_, cr_);
    }

  private:
    std::string_view text_;
    std::size_t lf_;
    std::size_t cr_;
};

// The number, from 1, of the line that holds bytes[offset]: one more than the
// LFs before it and the CRs before it that no LF follows (the CR of a CR LF
// belongs to the LF).
std::size_t lineNumberAt(std::string_view bytes, std::size_t offset) {
    const std::string_view before = bytes.substr(0, offset);
    std::size_t line = 1 + countByte(before, '\n');
    for (std::size_t cr = findByte(before, 0, '\r'); cr != npos;
         cr = findByte(before, cr + 1, '\r'))
        line += cr + 1 >= bytes.size() || bytes[cr + 1] != '\n';
    return line;
}

} // namespace

IniFile IniFile::load(const std::string& path) {
    RegularFileBytes file = readRegularFile(path, kMaxFileBytes);
    IniFile ini = file.ok() ? fromOwnedBytes(std::move(file.bytes)) : IniFile();
    ini.path_ = path;
    ini.existed_ = file.status != RegularFileStatus::NotFound;
    if (!file.ok() && ini.existed_)
        ini.loadError_ = "Unable to read " + path + ": " + file.problem;
    return ini;
}

IniFile IniFile::fromBytes(std::string_view bytes) {
    return fromOwnedBytes(std::string(bytes));
}

IniFile IniFile::fromOwnedBytes(std::string&& bytes) {
    const std::size_t skip =
        std::string_view(bytes).substr(0, kBom.size()) == kBom ? kBom.size() : 0;
    return parse(std::move(bytes), skip);
}

IniFile IniFile::parse(std::string&& bytes, std::size_t skip) {
    IniFile ini;
    ini.bom_ = bytes.substr(0, skip);
    // The mark is valid UTF-8 itself, so the bytes behind it are valid exactly
    // when all of them are; and it counts as UTF-8 text beyond ASCII.
    if (const Encoding encoding = scanEncoding(bytes); encoding.utf8) {
        ini.text_ = std::move(bytes);
    } else {
        ini.encoding_ = IniEncoding::Windows1252;
        if (encoding.foreignAmongUtf8 != npos)
            ini.mixedEncodingLine_ = lineNumberAt(bytes, encoding.foreignAmongUtf8);
        ini.text_ = cp1252ToUtf8(std::string_view(bytes).substr(skip));
        skip = 0;
        std::string().swap(bytes);
    }

    const std::string_view text(ini.text_);
    // Room for a line per CR and per LF: at most twice the lines there are.
    ini.lines_.reserve(countByte(text, '\n') + countByte(text, '\r') + 1);

    bool newlineFound = false;
    LineBreaks breaks(text);
    std::size_t pos = skip;
    while (pos < text.size()) {
        const std::size_t stop = breaks.next(pos);
        std::size_t size = (stop == npos ? text.size() : stop) - pos;
        for (; size > kLongestLine; size -= kLongestLine, pos += kLongestLine)
            ini.lines_.push_back(
                Line{pos, static_cast<std::uint32_t>(kLongestLine), LineEnd::None});
        Line line{pos, static_cast<std::uint32_t>(size), LineEnd::None};
        pos += line.size;
        if (stop != npos) {
            if (text[stop] == '\n') {
                line.end = LineEnd::Lf;
                pos += 1;
            } else if (stop + 1 < text.size() && text[stop + 1] == '\n') {
                line.end = LineEnd::CrLf;
                pos += 2;
            } else {
                line.end = LineEnd::Cr;
                pos += 1;
            }
            if (!newlineFound) {
                ini.newline_ = line.end;
                newlineFound = true;
            }
        }
        ini.lines_.push_back(line);
    }
    return ini;
}

std::string IniFile::toBytes() const {
    std::size_t size = bom_.size();
    for (const Line& line : lines_)
        size += line.size + 2;
    std::string text;
    text.reserve(size);
    // UTF-8 text is written as it is; Windows-1252 text is converted line by
    // line (the lines of valid UTF-8 text are valid UTF-8 each).
    text += bom_;
    const bool utf8 = encoding_ == IniEncoding::Utf8;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (utf8)
            text += lineText(i);
        else
            appendUtf8AsCp1252(lineText(i), text);
        text += endText(static_cast<std::uint8_t>(lines_[i].end));
    }
    return text;
}

void IniFile::setLineText(std::size_t line, std::string_view text) {
    Line& target = lines_[line];
    // Shorter or as long: in its own place. Longer: behind everything else. The
    // text may lie in text_ itself, so it is copied before text_ can move.
    if (text.size() <= target.size) {
        std::copy(text.begin(), text.end(),
                  text_.begin() + static_cast<std::ptrdiff_t>(target.start));
    } else {
        const std::string copy(text.substr(0, kLongestLine));
        target.start = text_.size();
        text_ += copy;
    }
    target.size = static_cast<std::uint32_t>(std::min(text.size(), kLongestLine));
}

const std::vector<IniFile::Header>& IniFile::headers() const {
    if (!headersValid_) {
        // Room for the lines that open with a bracket: the list hardly grows.
        std::size_t candidates = 0;
        for (std::size_t i = 0; i < lines_.size(); ++i)
            candidates += lines_[i].size != 0 && text_[lines_[i].start] == '[';
        headers_.clear();
        headers_.reserve(candidates);
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            // Only a line whose text opens with '[' can be a section line.
            const std::string_view body = trim(lineText(i));
            if (body.empty() || body.front() != '[')
                continue;
            const Parsed p = parseLine(body);
            if (p.kind == Parsed::Section)
                headers_.push_back({i, AsciiLowered(p.name)});
        }
        byName_.resize(headers_.size());
        for (std::size_t i = 0; i < byName_.size(); ++i)
            byName_[i] = i;
        std::stable_sort(byName_.begin(), byName_.end(), [this](std::size_t a, std::size_t b) {
            return headers_[a].folded < headers_[b].folded;
        });
        headersValid_ = true;
    }
    return headers_;
}

std::size_t IniFile::findSection(std::string_view section) const {
    // The name folded on the stack when it is short, as names are.
    std::array<char, 64> buffer;
    std::string folded;
    std::string_view name;
    if (section.size() <= buffer.size()) {
        std::transform(section.begin(), section.end(), buffer.begin(), AsciiLower);
        name = std::string_view(buffer.data(), section.size());
    } else {
        folded = AsciiLowered(section);
        name = folded;
    }
    const auto& all = headers();
    const auto first = std::lower_bound(
        byName_.begin(), byName_.end(), name,
        [&all](std::size_t index, std::string_view n) { return all[index].folded < n; });
    if (first == byName_.end() || all[*first].folded != name)
        return npos;
    return all[*first].line;
}

std::size_t IniFile::sectionEnd(std::size_t header) const {
    const auto& all = headers();
    const auto next =
        std::upper_bound(all.begin(), all.end(), header,
                         [](std::size_t line, const Header& h) { return line < h.line; });
    return next == all.end() ? lines_.size() : next->line;
}

std::size_t IniFile::findKey(std::size_t header, std::string_view key) const {
    return findKey(header, sectionEnd(header), key);
}

std::size_t IniFile::findKey(std::size_t header, std::size_t end, std::string_view key) const {
    for (std::size_t i = header + 1; i < end; ++i) {
        // A key's name is the text before the line's first '=', trimmed: only
        // a line with the name there is parsed, to see whether it is a key.
        const std::string_view text = lineText(i);
        const auto eq = text.find('=');
        if (eq == npos || eq < key.size() || !EqualIgnoringAsciiCase(trim(text.substr(0, eq)), key))
            continue;
        if (parseLine(text).kind == Parsed::Key)
            return i;
    }
    return npos;
}

void IniFile::insertLine(std::size_t at, std::string_view text) {
    // The line before a new one needs a line end of its own.
    if (at > 0 && lines_[at - 1].end == LineEnd::None)
        lines_[at - 1].end = newline_;
    text = text.substr(0, kLongestLine);
    const Line line{text_.size(), static_cast<std::uint32_t>(text.size()), newline_};
    text_ += text;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), line);
    if (!headersValid_)
        return;
    for (Header& header : headers_)
        if (header.line >= at)
            ++header.line;
    const Parsed p = parseLine(lineText(at));
    if (p.kind != Parsed::Section)
        return;
    if (!headers_.empty() && headers_.back().line > at) {
        // A section line among the others: rare enough to index afresh.
        invalidateHeaders();
        return;
    }
    headers_.push_back(Header{at, AsciiLowered(p.name)});
    const std::size_t index = headers_.size() - 1;
    const auto place = std::upper_bound(
        byName_.begin(), byName_.end(), headers_[index].folded,
        [this](const std::string& n, std::size_t i) { return n < headers_[i].folded; });
    byName_.insert(place, index);
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    const std::size_t header = findSection(section);
    if (header == npos)
        return std::string(defaultValue);
    const std::size_t line = findKey(header, key);
    if (line == npos)
        return std::string(defaultValue);
    return std::string(parseLine(lineText(line)).value);
}

int IniFile::readInteger(std::string_view section, std::string_view key, int defaultValue) const {
    const std::size_t header = findSection(section);
    if (header == npos)
        return defaultValue;
    const std::size_t line = findKey(header, key);
    if (line == npos)
        return defaultValue;
    int value = 0;
    return parseInteger(parseLine(lineText(line)).value, value) ? value : defaultValue;
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool defaultValue) const {
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

IniFile::Section IniFile::findSectionLines(std::string_view section) const {
    Section found;
    found.header_ = findSection(section);
    if (found.header_ != npos)
        found.end_ = sectionEnd(found.header_);
    return found;
}

std::string_view IniFile::readString(const Section& section, std::string_view key,
                                     std::string_view defaultValue) const {
    if (!section.found())
        return defaultValue;
    const std::size_t line = findKey(section.header_, section.end_, key);
    return line == npos ? defaultValue : parseLine(lineText(line)).value;
}

int IniFile::readInteger(const Section& section, std::string_view key, int defaultValue) const {
    if (!section.found())
        return defaultValue;
    const std::size_t line = findKey(section.header_, section.end_, key);
    if (line == npos)
        return defaultValue;
    int value = 0;
    return parseInteger(parseLine(lineText(line)).value, value) ? value : defaultValue;
}

bool IniFile::readBool(const Section& section, std::string_view key, bool defaultValue) const {
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::readValues(const Section& section, std::span<const std::string_view> keys,
                         std::span<std::optional<std::string_view>> values) const {
    std::fill(values.begin(), values.end(), std::nullopt);
    if (!section.found())
        return;
    const std::size_t count = std::min(keys.size(), values.size());
    std::size_t missing = count;
    for (std::size_t i = section.header_ + 1; i < section.end_ && missing != 0; ++i) {
        const Parsed p = parseLine(lineText(i));
        if (p.kind != Parsed::Key)
            continue;
        // The first occurrence of a key is the one read; the keys differ, so
        // a line is the value of one of them at most.
        for (std::size_t k = 0; k < count; ++k) {
            if (!values[k] && EqualIgnoringAsciiCase(p.name, keys[k])) {
                values[k] = p.value;
                --missing;
                break;
            }
        }
    }
}

int IniFile::integerValue(std::optional<std::string_view> value, int defaultValue) {
    int number = 0;
    return value && parseInteger(*value, number) ? number : defaultValue;
}

bool IniFile::boolValue(std::optional<std::string_view> value, bool defaultValue) {
    return integerValue(value, defaultValue ? 1 : 0) != 0;
}

bool IniFile::hasSection(std::string_view section) const {
    return findSection(section) != npos;
}

bool IniFile::hasKey(std::string_view section, std::string_view key) const {
    const std::size_t header = findSection(section);
    return header != npos && findKey(header, key) != npos;
}

std::vector<std::string> IniFile::sections() const {
    std::vector<std::string> names;
    forEachSection([&names](std::string_view name) {
        names.emplace_back(name);
        return true;
    });
    return names;
}

void IniFile::forEachSection(const std::function<bool(std::string_view)>& visit) const {
    forEachSection([&visit](std::string_view name, const Section&) { return visit(name); });
}

void IniFile::forEachSection(
    const std::function<bool(std::string_view, const Section&)>& visit) const {
    const auto& all = headers();
    // A header is the first of its name when the one before it in name order
    // has another name.
    std::vector<bool> first(all.size(), false);
    for (std::size_t i = 0; i < byName_.size(); ++i)
        first[byName_[i]] = i == 0 || all[byName_[i - 1]].folded != all[byName_[i]].folded;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!first[i])
            continue;
        Section section;
        section.header_ = all[i].line;
        section.end_ = i + 1 < all.size() ? all[i + 1].line : lines_.size();
        if (!visit(parseLine(lineText(all[i].line)).name, section))
            return;
    }
}

std::vector<std::string> IniFile::keys(std::string_view section) const {
    std::vector<std::string> names;
    const std::size_t header = findSection(section);
    if (header == npos)
        return names;
    std::unordered_set<std::string> seen;
    const std::size_t end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const Parsed p = parseLine(lineText(i));
        if (p.kind == Parsed::Key && seen.insert(AsciiLowered(p.name)).second)
            names.emplace_back(p.name);
    }
    return names;
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    modified_ = true;
    const std::string text = asUtf8(value);
    std::size_t header = findSection(section);
    if (header == npos) {
        insertLine(lines_.size(), "[" + asUtf8(section) + "]");
        insertLine(lines_.size(), asUtf8(key) + "=" + text);
        return;
    }
    const std::size_t line = findKey(header, key);
    if (line != npos) {
        // Keep everything up to the '=' as it was: the key's spelling and spacing.
        const std::string_view old = lineText(line);
        setLineText(line, std::string(old.substr(0, parseLine(old).valueStart)) + text);
        if (parseLine(lineText(line)).kind != Parsed::Key)
            invalidateHeaders(); // a value with a ']' can turn "[a=" into a section line
        return;
    }
    std::size_t after = header;
    const std::size_t end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i)
        if (parseLine(lineText(i)).kind == Parsed::Key)
            after = i;
    insertLine(after + 1, asUtf8(key) + "=" + text);
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int value) {
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

void IniFile::eraseKey(std::string_view section, std::string_view key) {
    modified_ = true;
    bool inSection = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Parsed p = parseLine(lineText(i));
        if (p.kind == Parsed::Section)
            inSection = EqualIgnoringAsciiCase(p.name, section);
        if (!(inSection && p.kind == Parsed::Key && EqualIgnoringAsciiCase(p.name, key)))
            lines_[kept++] = lines_[i];
    }
    if (kept != lines_.size()) {
        lines_.resize(kept);
        invalidateHeaders();
    }
}

void IniFile::eraseSection(std::string_view section) {
    modified_ = true;
    for (std::size_t header = findSection(section); header != npos; header = findSection(section)) {
        const std::size_t end = sectionEnd(header);
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
                     lines_.begin() + static_cast<std::ptrdiff_t>(end));
        invalidateHeaders();
    }
}

Result IniFile::save() const {
    if (!loadError_.empty())
        return Result::failure(loadError_ + "; it is left as it is");
    return saveAs(path_);
}

Result IniFile::saveAs(const std::string& path) const {
    if (path.empty())
        return Result::failure("Unable to write to an INI file without a path");
    return writeFileAtomically(path, toBytes());
}

} // namespace tarvo
