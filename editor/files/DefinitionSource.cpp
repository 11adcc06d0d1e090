#include "DefinitionSource.h"

#include "RegularFile.h"
#include "Utf8Path.h"

#include <cstdio>
#include <filesystem>
#include <utility>

namespace tarvo {

namespace {

bool IsForeign(unsigned char c) {
    return (c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F;
}

std::string ByteText(std::uint8_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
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
    if (!file.ok) {
        if (file.error == ENOENT) {
            source.outcome = DefinitionSource::Outcome::Missing;
        } else if (file.error == 0) {
            source.outcome = DefinitionSource::Outcome::Refused;
            source.reason = "it " + file.problem;
        } else {
            source.outcome = DefinitionSource::Outcome::Unreadable;
            source.reason = file.problem;
        }
        return source;
    }
    if (const std::optional<ForeignByte> foreign = FindForeignByte(file.bytes)) {
        source.outcome = DefinitionSource::Outcome::Refused;
        source.reason = "it is not a definition file (it holds the control byte " +
                        ByteText(foreign->value) + " at offset " + std::to_string(foreign->offset) +
                        ")";
        return source;
    }
    source.outcome = DefinitionSource::Outcome::Read;
    source.ini = IniFile::fromOwnedBytes(std::move(file.bytes));
    if (const std::size_t line = source.ini.mixedEncodingLine(); line != 0) {
        source.warning = Utf8FromPath(PathFromUtf8(path).filename()) +
                         " mixes UTF-8 text with text in another encoding (line " +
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
        if (characters == maxCharacters)
            return std::string(text.substr(0, i)) + "...";
        ++characters;
    }
    return std::string(text);
}

} // namespace tarvo
