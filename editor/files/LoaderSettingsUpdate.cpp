#include "LoaderSettingsUpdate.h"

#include "IniFile.h"

namespace tarvo {

namespace {

constexpr const char* kPortSection = "Com Port Configuration";
constexpr int kNoPort = -1;

} // namespace

FileResult PassDownloadDelay(const std::string& loaderSettingsFile, std::int32_t downloadDelay) {
    IniFile ini = IniFile::load(loaderSettingsFile);
    if (!ini.loadError().empty())
        return FileResult::Failed(ini.loadError());
    if (!ini.existed())
        return {};
    // A value that is no number reads as the default and counts as no port.
    if (ini.readInteger(kPortSection, "ComPort", kNoPort) == kNoPort)
        return {};
    const std::string before = ini.toBytes();
    ini.writeInteger(kPortSection, "DownloadDelay", downloadDelay);
    // The same delay again leaves the file as it is; no need to replace it.
    if (ini.toBytes() == before)
        return {};
    const IniWriteResult written = ini.save();
    return written.ok ? FileResult::Done() : FileResult::Failed(written.error);
}

} // namespace tarvo
