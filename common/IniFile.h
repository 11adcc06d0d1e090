#pragma once

#include "common/AtomicFile.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// How the file's bytes are stored on disk. In memory the text is always UTF-8.
enum class IniEncoding {
    Utf8,
    Windows1252,
};

// An INI text file held in memory, with the behaviour of the Windows profile
// functions that the files are shared with:
//
// - Lines end in CR LF, LF or a lone CR, each line keeping its own end.
// - A line "[name]" opens a section; the name is the text between '[' and the
//   last ']' with surrounding blanks removed. A line "key=value" is a key of the
//   section above it; the key is the text before the first '=', the value the
//   text after it, both with surrounding blanks removed. Lines starting with ';'
//   are comments. Lines before the first section, lines without '=' and key
//   lines with an empty key are kept but never read.
// - Section and key names match without regard to ASCII case. When a section
//   or a key appears twice, the first occurrence is the one read and written.
// - A write changes only its own key's line. A new key goes right after the last
//   key line of its section (blank lines and comments that follow stay behind
//   it); a new section goes at the end of the file. Every other line keeps its
//   bytes and its own line end. New lines take the first line end found in the
//   file, or CRLF when there is none.
// - Integers are decimal with an optional sign and surrounding blanks. Anything
//   else, including a number followed by other text ("12abc") or a number out of
//   the 32-bit range, reads as the caller's default. Booleans are integers,
//   true when not zero, written as "1" and "0".
// - A file that is not valid UTF-8 is read as Windows-1252 and written back in
//   Windows-1252 (characters the code page lacks become '?'). A UTF-8 byte order
//   mark is kept. The rule is for the whole file: a file that holds UTF-8 text
//   and a single byte that is not UTF-8 is read as Windows-1252 throughout
//   (mixedEncodingLine() tells where, so that callers can warn about it).
//
// The document keeps the file's text in one piece, with a small record per
// line and per section; lookups of sections use an index of their names, so
// reading a file of many sections takes time in proportion to its size.
//
// Nothing touches the disk until save(), which replaces the file atomically.
class IniFile {
  public:
    // An empty document with no path.
    IniFile() = default;

    // The largest file load() reads: far above any real settings or definition
    // file, so that a wrong file cannot fill the memory.
    static constexpr std::uint64_t kMaxFileBytes = 16 * 1024 * 1024;

    // Reads the file at `path`. A missing file gives an empty document that
    // existed() reports as new; any other reading failure (including a path that
    // is not a regular file, or one larger than kMaxFileBytes) also gives an
    // empty document and a non-empty loadError(). The path is kept for save().
    static IniFile load(const std::string& path);

    // Builds a document from the bytes of a file, as load() would read them.
    static IniFile fromBytes(std::string_view bytes);
    // The same, taking over the bytes instead of copying them.
    static IniFile fromOwnedBytes(std::string&& bytes);

    // The bytes save() would write.
    std::string toBytes() const;

    const std::string& path() const { return path_; }
    bool existed() const { return existed_; }
    const std::string& loadError() const { return loadError_; }
    IniEncoding encoding() const { return encoding_; }
    // True after any write or erase since loading, even one that changed nothing.
    bool modified() const { return modified_; }
    // For a file read as Windows-1252 although it also holds UTF-8 text beyond
    // ASCII (a UTF-8 byte order mark counts): the number, from 1, of the first
    // line that is not valid UTF-8. 0 for every other file.
    std::size_t mixedEncodingLine() const { return mixedEncodingLine_; }

    std::string readString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    int readInteger(std::string_view section, std::string_view key, int defaultValue) const;
    bool readBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // A section found once, for reading several of its keys without looking
    // the section up again for each; found() is false for a missing section.
    // It stays valid until the document is next changed.
    class Section {
      public:
        bool found() const { return header_ != std::string::npos; }

      private:
        friend class IniFile;
        std::size_t header_ = std::string::npos;
        std::size_t end_ = 0;
    };
    Section findSectionLines(std::string_view section) const;
    // The reads above, from a section found before; the text lies in the
    // document.
    std::string_view readString(const Section& section, std::string_view key,
                                std::string_view defaultValue) const;
    int readInteger(const Section& section, std::string_view key, int defaultValue) const;
    bool readBool(const Section& section, std::string_view key, bool defaultValue) const;
    // The values of several different keys of a section found before, from
    // one pass over its lines: values[i] becomes the value of keys[i], or
    // stays empty when the section has no such key. The texts lie in the
    // document.
    void readValues(const Section& section, std::span<const std::string_view> keys,
                    std::span<std::optional<std::string_view>> values) const;
    // A value read by the rules of readInteger and readBool: the default when
    // it is missing or not an integer.
    static int integerValue(std::optional<std::string_view> value, int defaultValue);
    static bool boolValue(std::optional<std::string_view> value, bool defaultValue);

    bool hasSection(std::string_view section) const;
    bool hasKey(std::string_view section, std::string_view key) const;
    // Section names in file order, as first written, each once.
    std::vector<std::string> sections() const;
    // The same names one by one, without a list of them all; `visit` returns
    // false to stop.
    void forEachSection(const std::function<bool(std::string_view)>& visit) const;
    // The same, with each section found for reading its keys.
    void forEachSection(const std::function<bool(std::string_view, const Section&)>& visit) const;
    // Key names of the section in file order, as first written, each once.
    std::vector<std::string> keys(std::string_view section) const;

    // Values are single lines. Text that is not valid UTF-8 is taken as
    // Windows-1252.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, int value);
    void writeBool(std::string_view section, std::string_view key, bool value);
    // Removes the key's lines from the section (every occurrence of it).
    void eraseKey(std::string_view section, std::string_view key);
    // Removes every occurrence of the section with all its lines.
    void eraseSection(std::string_view section);

    // Writes the document to path() / to `path` through a temporary file in the
    // same folder, synced and then renamed over the target. A target without
    // write permission is refused rather than replaced. save() also refuses when
    // load() could not read the file: what it holds would be lost.
    [[nodiscard]] Result save() const;
    [[nodiscard]] Result saveAs(const std::string& path) const;

  private:
    enum class LineEnd : std::uint8_t { None, Lf, CrLf, Cr };
    // A line of text_: its text (UTF-8) without its end, and the end it has.
    struct Line {
        std::size_t start = 0;
        std::uint32_t size = 0;
        LineEnd end = LineEnd::None;
    };
    // Longer lines are held as several (only a file of gigabytes has one).
    static constexpr std::size_t kLongestLine = UINT32_MAX;

    static IniFile parse(std::string&& bytes, std::size_t skip);
    std::string_view lineText(std::size_t line) const {
        return {text_.data() + lines_[line].start, lines_[line].size};
    }
    void setLineText(std::size_t line, std::string_view text);

    // Index of the first line of the first occurrence of the section, or npos.
    std::size_t findSection(std::string_view section) const;
    // One past the last line that belongs to the section starting at `header`.
    std::size_t sectionEnd(std::size_t header) const;
    // Index of the key's first line within the section at `header`, or npos.
    std::size_t findKey(std::size_t header, std::string_view key) const;
    // The same within the lines before `end`, the section's end.
    std::size_t findKey(std::size_t header, std::size_t end, std::string_view key) const;
    void insertLine(std::size_t at, std::string_view text);

    // The section headers in file order (duplicates included), with their names
    // folded to lower case, and their indexes ordered by name and then by
    // position, so lookups neither parse every line nor look at every header.
    // Rebuilt on demand after lines are removed; kept up to date on insertions
    // of key lines and of sections at the end.
    struct Header {
        std::size_t line;
        std::string folded;
    };
    const std::vector<Header>& headers() const;
    void invalidateHeaders() { headersValid_ = false; }

    // Every line's text; lines point into it. A line rewritten longer than it
    // was, and a new line, get their text appended.
    std::string text_;
    std::vector<Line> lines_;
    mutable std::vector<Header> headers_;
    mutable std::vector<std::size_t> byName_;
    mutable bool headersValid_ = false;
    std::string bom_;
    LineEnd newline_ = LineEnd::CrLf;
    IniEncoding encoding_ = IniEncoding::Utf8;
    std::size_t mixedEncodingLine_ = 0;
    std::string path_;
    std::string loadError_;
    bool existed_ = false;
    bool modified_ = false;
};

} // namespace tarvo
