/*
 * Derives the names for a label sheet from the save path, putting kUntitledName in its place when
 * there is no real one.
 */
#include "editor/window/logic/LabelSheetName.h"

#include "common/Utf8Path.h"
#include "editor/window/logic/UntitledName.h"

#include <filesystem>

namespace tarvo {

std::string DefinitionName(std::string_view savePath) {
    const std::string_view path = IsUntitledName(savePath) ? kUntitledName : savePath;
    // Only the last extension goes: "pad.v2.ckd" gives "pad.v2". The fallback below recurses just
    // once, as the untitled name has a stem.
    const std::string name = Utf8FromPath(PathFromUtf8(path).stem());
    // A path that ends in a folder separator names no file.
    return name.empty() ? DefinitionName({}) : name;
}

std::string DefinitionFileName(std::string_view savePath) {
    const std::string_view path = IsUntitledName(savePath) ? kUntitledName : savePath;
    const std::string name = Utf8FromPath(PathFromUtf8(path).filename());
    return name.empty() ? std::string(kUntitledName) : name;
}

std::string LabelSheetFileName(std::string_view savePath) {
    return DefinitionName(savePath) + " labels.pdf";
}

} // namespace tarvo
