#include "common/AtomicFile.h"

#include "common/AtomicFileParts.h"

#include <cstdint>
#include <cstdio>

namespace tarvo {

namespace {

// What earlier versions put between the name and a random number.
constexpr std::string_view kOldTemporaryMark = ".tmp";
// "~" + eight hexadecimal digits
constexpr std::size_t kHashLength = 9;

// FNV-1a: the same value for the same name in every run and on every machine.
std::uint32_t nameHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

bool allOf(std::string_view text, std::string_view alphabet) {
    return text.find_first_not_of(alphabet) == std::string_view::npos;
}

} // namespace

std::string TemporaryNamePrefix(std::string_view name, std::size_t nameMax) {
    if (1 + name.size() + atomic_parts::kTemporaryTail <= nameMax)
        return "." + std::string(name);
    const std::size_t room = nameMax > 1 + kHashLength + atomic_parts::kTemporaryTail
                                 ? nameMax - 1 - kHashLength - atomic_parts::kTemporaryTail
                                 : 0;
    std::size_t cut = std::min(room, name.size());
    // Whole characters only: some file systems take no broken UTF-8.
    while (cut > 0 && cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    char hash[kHashLength + 1];
    std::snprintf(hash, sizeof hash, "~%08x", static_cast<unsigned>(nameHash(name)));
    return "." + std::string(name.substr(0, cut)) + hash;
}

bool IsTemporaryNameOf(std::string_view entry, std::string_view name, std::size_t nameMax) {
    const std::string prefix =
        TemporaryNamePrefix(name, nameMax) + std::string(atomic_parts::kTemporaryMark);
    if (entry.size() == prefix.size() + atomic_parts::kRandomLength &&
        entry.substr(0, prefix.size()) == prefix &&
        allOf(entry.substr(prefix.size()), atomic_parts::kRandomAlphabet))
        return true;
    // Earlier versions: the name, ".tmp" and up to nine digits.
    const std::size_t oldPrefix = name.size() + kOldTemporaryMark.size();
    return entry.size() > oldPrefix && entry.size() <= oldPrefix + 9 &&
           entry.substr(0, name.size()) == name &&
           entry.substr(name.size(), kOldTemporaryMark.size()) == kOldTemporaryMark &&
           allOf(entry.substr(oldPrefix), "0123456789");
}

} // namespace tarvo
