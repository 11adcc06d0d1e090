/*
 * Compares the whole name, without looking at the disk or splitting off folders.
 */
#include "editor/window/logic/UntitledName.h"

#include "common/AsciiCase.h"

namespace tarvo {

bool IsUntitledName(std::string_view saveName) {
    return saveName.empty() || EqualIgnoringAsciiCase(saveName, kUntitledName);
}

} // namespace tarvo
