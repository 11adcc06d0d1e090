#include "editor/window/logic/EditorSettingsFile.h"

#include "common/IniFile.h"

namespace tarvo {

namespace {

constexpr std::string_view kSection = "CONFIGURATION";
// Spelled with a small "of", unlike the definition file's "Number_Of_Keys".
constexpr std::string_view kKey = "Number_of_Keys";
constexpr int kMissingLayout = 24;

} // namespace

int ReadKeyLayout(const std::string& iniPath) {
    const IniFile ini = IniFile::load(iniPath);
    const int value = ini.readInteger(kSection, kKey, kMissingLayout);
    return value == 24 ? 24 : 48;
}

Result WriteKeyLayout(const std::string& iniPath, int layout) {
    IniFile ini = IniFile::load(iniPath);
    // A file that is there but cannot be read is not replaced by a new one.
    if (!ini.loadError().empty())
        return Result::failure(ini.loadError());
    ini.writeInteger(kSection, kKey, layout == 48 ? 48 : 24);
    return ini.save();
}

} // namespace tarvo
