#pragma once

#include "common/IniFile.h"
#include "editor/files/LevelKeySlots.h"
#include "editor/model/KeypadClass.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// Section and key names of the definition file (.ckd).
inline constexpr std::string_view kGlobalSection = "GLOBAL_PARAMETERS";

// What reading a definition found.
struct DefinitionReadResult {
    bool ok = true;
    // The layout the file asks for: 48, or 24 for every other key count and for
    // the model name "Keywright684".
    int layout = 48;
    // On failure the name of the section that is no key section.
    std::string badSection;
};

// The key number a section name stands for: the name without its first three
// characters, read as a decimal integer (an optional '-' and one or more digits,
// nothing else). Numbers too large for an int come back as INT_MAX. Nothing
// when the rest is no decimal integer.
std::optional<int> KeySectionNumber(std::string_view sectionName);

// Resets `keypad` with Initialize and reads the definition in `ini` into it:
// the keypad-wide values with their defaults and corrections, then every other
// section in file order as a key section. Sections for keys outside 0..47 and
// sections for a key number already read are skipped. A section whose name is
// no key section stops the reading with ok false; `keypad` then holds a part of
// the definition and should be thrown away. Leaves key and level where the
// reading ended.
DefinitionReadResult ReadDefinition(const IniFile& ini, TKeypadClass& keypad);

// Writes the model into `ini` for `layout` (48, or anything else for 24 keys):
// the keypad-wide values, then one section per key of the layout. Keys,
// sections and lines the writer does not write stay as they are in `ini`. The
// model's current key and level are kept.
void WriteDefinition(IniFile& ini, TKeypadClass& keypad, int layout);

} // namespace tarvo
