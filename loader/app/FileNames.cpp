/*
 * Takes extensions from the path text alone, without touching the disk, and builds the log line
 * that names a failed file.
 */
#include "loader/app/FileNames.h"

#include "common/AsciiCase.h"

#include <algorithm>
#include <cctype>

namespace tarvo {

std::string_view FileExtension(std::string_view path) {
    // Either slash ends a folder name, so "a.b/file" has no extension rather than ".b/file".
    const std::size_t slash = path.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

bool HasExtension(std::string_view path, std::string_view extension) {
    const std::string_view found = FileExtension(path);
    // Drops the dot, which the emptiness test guarantees is there.
    return !found.empty() && EqualIgnoringAsciiCase(found.substr(1), extension);
}

std::string FileProblemLine(std::string_view path, std::string_view reason) {
    return "\r\n        " + std::string(path) + ": " + std::string(reason) + ".";
}

} // namespace tarvo
