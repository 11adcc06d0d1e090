// Parses arbitrary bytes as an INI file, reads and writes a few keys, and checks
// that an untouched document writes back byte for byte.
#include "common/IniFile.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tarvo::IniFile ini = tarvo::IniFile::fromBytes(bytes);
    if (ini.toBytes() != bytes)
        __builtin_trap();
    for (const auto& section : ini.sections())
        for (const auto& key : ini.keys(section))
            (void)ini.readInteger(section, key, 0);
    ini.writeString("Com Port Configuration", "DownloadDelay", "20");
    ini.writeInteger("GLOBAL_PARAMETERS", "Number_Of_Keys", 48);
    const tarvo::IniFile again = tarvo::IniFile::fromBytes(ini.toBytes());
    if (again.readInteger("GLOBAL_PARAMETERS", "Number_Of_Keys", 0) != 48)
        __builtin_trap();
    return 0;
}
