#pragma once

#include <string_view>

namespace tarvo {

// The Save dialog's file name for a definition that was never saved or loaded.
inline constexpr std::string_view kUntitledName = "untitled.ckd";

// True when Save has no name to write to and must ask for one: the name is
// empty or is "untitled.ckd" in any mix of upper and lower case. Only the whole
// name counts; a path whose file happens to be called so is a real name.
bool IsUntitledName(std::string_view saveName);

} // namespace tarvo
