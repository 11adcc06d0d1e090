#include "IniFile.h"

#include "AsciiCase.h"
#include "Cp1252.h"
#include "RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>

namespace tarvo {

namespace {

constexpr std::size_t npos = std::string::npos;
constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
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

} // namespace

IniFile IniFile::load(const std::string& path) {
    RegularFileBytes file = readRegularFile(path, kMaxFileBytes);
    IniFile ini = file.ok ? fromBytes(file.bytes) : IniFile();
    ini.path_ = path;
    ini.existed_ = file.error != ENOENT;
    if (!file.ok && file.error != ENOENT)
        ini.loadError_ = "Unable to read " + path + ": " + file.problem;
    return ini;
}

IniFile IniFile::fromBytes(std::string_view bytes) {
    IniFile ini;
    if (bytes.substr(0, kBom.size()) == kBom) {
        ini.bom_ = kBom;
        bytes.remove_prefix(kBom.size());
    }
    std::string text;
    if (isValidUtf8(bytes)) {
        text = bytes;
    } else {
        ini.encoding_ = IniEncoding::Windows1252;
        text = cp1252ToUtf8(bytes);
    }

    bool newlineFound = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto lf = text.find('\n', pos);
        Line line;
        if (lf == npos) {
            line.text = text.substr(pos);
            pos = text.size();
        } else {
            std::size_t end = lf;
            if (end > pos && text[end - 1] == '\r')
                --end;
            line.text = text.substr(pos, end - pos);
            line.eol = text.substr(end, lf + 1 - end);
            pos = lf + 1;
            if (!newlineFound) {
                ini.newline_ = line.eol;
                newlineFound = true;
            }
        }
        ini.lines_.push_back(std::move(line));
    }
    return ini;
}

std::string IniFile::toBytes() const {
    std::string text;
    for (const Line& line : lines_) {
        text += line.text;
        text += line.eol;
    }
    if (encoding_ == IniEncoding::Windows1252)
        text = utf8ToCp1252(text);
    return bom_ + text;
}

const std::vector<IniFile::Header>& IniFile::headers() const {
    if (!headersValid_) {
        headers_.clear();
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const Parsed p = parseLine(lines_[i].text);
            if (p.kind == Parsed::Section)
                headers_.push_back({i, AsciiLowered(p.name)});
        }
        headersValid_ = true;
    }
    return headers_;
}

std::size_t IniFile::findSection(std::string_view section) const {
    const std::string name = AsciiLowered(section);
    for (const Header& header : headers())
        if (header.folded == name)
            return header.line;
    return npos;
}

std::size_t IniFile::sectionEnd(std::size_t header) const {
    const auto& all = headers();
    const auto next =
        std::upper_bound(all.begin(), all.end(), header,
                         [](std::size_t line, const Header& h) { return line < h.line; });
    return next == all.end() ? lines_.size() : next->line;
}

std::size_t IniFile::findKey(std::size_t header, std::string_view key) const {
    const std::size_t end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const Parsed p = parseLine(lines_[i].text);
        if (p.kind == Parsed::Key && EqualIgnoringAsciiCase(p.name, key))
            return i;
    }
    return npos;
}

void IniFile::insertLine(std::size_t at, std::string text) {
    // The line before a new one needs a line end of its own.
    if (at > 0 && lines_[at - 1].eol.empty())
        lines_[at - 1].eol = newline_;
    if (headersValid_) {
        for (Header& header : headers_)
            if (header.line >= at)
                ++header.line;
        const Parsed p = parseLine(text);
        if (p.kind == Parsed::Section) {
            const auto place =
                std::upper_bound(headers_.begin(), headers_.end(), at,
                                 [](std::size_t line, const Header& h) { return line < h.line; });
            headers_.insert(place, Header{at, AsciiLowered(p.name)});
        }
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                  Line{std::move(text), newline_});
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    const std::size_t header = findSection(section);
    if (header == npos)
        return std::string(defaultValue);
    const std::size_t line = findKey(header, key);
    if (line == npos)
        return std::string(defaultValue);
    return std::string(parseLine(lines_[line].text).value);
}

int IniFile::readInteger(std::string_view section, std::string_view key, int defaultValue) const {
    const std::size_t header = findSection(section);
    if (header == npos)
        return defaultValue;
    const std::size_t line = findKey(header, key);
    if (line == npos)
        return defaultValue;
    int value = 0;
    return parseInteger(parseLine(lines_[line].text).value, value) ? value : defaultValue;
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool defaultValue) const {
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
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
    for (const Line& line : lines_) {
        const Parsed p = parseLine(line.text);
        if (p.kind != Parsed::Section)
            continue;
        bool seen = false;
        for (const std::string& name : names)
            seen = seen || EqualIgnoringAsciiCase(name, p.name);
        if (!seen)
            names.emplace_back(p.name);
    }
    return names;
}

std::vector<std::string> IniFile::keys(std::string_view section) const {
    std::vector<std::string> names;
    const std::size_t header = findSection(section);
    if (header == npos)
        return names;
    const std::size_t end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const Parsed p = parseLine(lines_[i].text);
        if (p.kind != Parsed::Key)
            continue;
        bool seen = false;
        for (const std::string& name : names)
            seen = seen || EqualIgnoringAsciiCase(name, p.name);
        if (!seen)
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
        Line& target = lines_[line];
        target.text = target.text.substr(0, parseLine(target.text).valueStart) + text;
        if (parseLine(target.text).kind != Parsed::Key)
            invalidateHeaders(); // a value with a ']' can turn "[a=" into a section line
        return;
    }
    std::size_t after = header;
    const std::size_t end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i)
        if (parseLine(lines_[i].text).kind == Parsed::Key)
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
    for (std::size_t i = 0; i < lines_.size();) {
        const Parsed p = parseLine(lines_[i].text);
        if (p.kind == Parsed::Section)
            inSection = EqualIgnoringAsciiCase(p.name, section);
        if (inSection && p.kind == Parsed::Key && EqualIgnoringAsciiCase(p.name, key)) {
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
            invalidateHeaders();
        } else {
            ++i;
        }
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

IniWriteResult IniFile::save() const {
    if (!loadError_.empty())
        return {false, loadError_ + "; it is left as it is"};
    return saveAs(path_);
}

IniWriteResult IniFile::saveAs(const std::string& path) const {
    if (path.empty())
        return {false, "Unable to write to an INI file without a path"};
    return writeFileAtomically(path, toBytes());
}

} // namespace tarvo
