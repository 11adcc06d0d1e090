#pragma once

#include <cstddef>
#include <string_view>

// What the system-specific halves of writeFileAtomically share.
namespace tarvo::atomic_parts {

// A temporary file's name ends in this and a random part.
inline constexpr std::string_view kTemporaryMark = ".saving-";
inline constexpr std::size_t kRandomLength = 6;
inline constexpr std::size_t kTemporaryTail = kTemporaryMark.size() + kRandomLength;
inline constexpr std::string_view kRandomAlphabet = "0123456789abcdefghijklmnopqrstuvwxyz";

} // namespace tarvo::atomic_parts
