#include "editor/files/LoaderSettingsUpdate.h"

#include "common/IniFile.h"

namespace tarvo {

namespace {

constexpr const char* kPortSection = "Com Port Configuration";
constexpr int kNoPort = -1;

} // namespace

Result PassDownloadDelay(const std::string& loaderSettingsFile, std::int32_t downloadDelay) {
    IniFile ini = IniFile::load(loaderSettingsFile);
    if (!ini.loadError().empty())
        return Result::failure(ini.loadError());
    if (!ini.existed())
        return Result::success();
    // A value that is no number reads as the default and counts as no port.
    if (ini.readInteger(kPortSection, "ComPort", kNoPort) == kNoPort)
        return Result::success();
    const std::string before = ini.toBytes();
    ini.writeInteger(kPortSection, "DownloadDelay", downloadDelay);
    // The same delay again leaves the file as it is; no need to replace it.
    if (ini.toBytes() == before)
        return Result::success();
    return ini.save();
}

} // namespace tarvo
