/*
 * Counts an empty name as untitled, and kUntitledName in any letter case.
 */
#include "UntitledName.h"

#include <algorithm>
#include <cctype>

namespace tarvo {

bool IsUntitledName(std::string_view saveName) {
    return saveName.empty() || std::ranges::equal(saveName, kUntitledName, [](char a, char b) {
               // The casts matter: std::tolower is undefined for negative char values.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace tarvo
