#pragma once

#include "common/IniFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// The largest definition file the editor reads. A definition of 48 keys with
// two full macros and long names each takes about 30 KB; the bound is far above
// that, yet keeps a wrong file from filling the memory.
inline constexpr std::uint64_t kMaxDefinitionFileBytes = IniFile::kMaxFileBytes;

// A byte that no definition file holds: a control character other than tab, CR
// and LF (NUL and DEL included). Text in UTF-8 or Windows-1252 never has one;
// pictures, archives and text in UTF-16 nearly always do.
struct ForeignByte {
    std::size_t offset = 0;
    std::uint8_t value = 0;
};
std::optional<ForeignByte> FindForeignByte(std::string_view bytes);

// A definition file read from disk, or why it could not be.
struct DefinitionSource {
    enum class Outcome {
        Read,
        Missing,    // nothing at the path
        Refused,    // not a regular file, too large, or holds a foreign byte
        Unreadable, // the system could not read it
    };
    Outcome outcome = Outcome::Missing;
    // Why it was refused or unreadable, to follow "<path>: " in a message:
    // "it is not a regular file", "it is larger than N bytes", "it is not a
    // definition file (it holds the control byte 0x00 at offset 17)", "it is
    // not a definition file (it has no [section] line)", or the system's reason.
    std::string reason;
    // What the user should know about a file that was read, one sentence a
    // line: a line that starts a section name without its closing ']' (it
    // opens no section; the sentence names the first such line), and a file
    // that mixes UTF-8 text with bytes that are not UTF-8 (it is read as
    // Windows-1252, so its UTF-8 names show, and are saved, as other
    // characters). Empty when there is nothing to say.
    std::string warning;
    IniFile ini;

    bool read() const { return outcome == Outcome::Read; }
};

// Reads the definition file at `path` when it is a regular file of at most
// kMaxDefinitionFileBytes without a foreign byte, and either holds a section
// line or nothing but blanks (an empty file is a new, empty definition). A
// file the system shows with no size (those under /proc) is read to its end
// and judged by what it holds. Never waits on a named pipe or a device.
DefinitionSource ReadDefinitionSource(const std::string& path);

// At most `maxCharacters` characters of `text` (whole UTF-8 characters), with
// "..." in place of the rest: long names fit into a message line.
std::string Excerpt(std::string_view text, std::size_t maxCharacters);

} // namespace tarvo
