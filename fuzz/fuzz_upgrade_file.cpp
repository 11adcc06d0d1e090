// Feeds arbitrary bytes to the firmware .upg reader, from memory.
#include "loader/files/UpgradeFileReader.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tarvo::FirmwareImage image;
    std::size_t logged = 0;
    const int result =
        tarvo::ReadUpgradeBytes(std::string_view(reinterpret_cast<const char*>(data), size), image,
                                [&](std::string_view text) { logged += text.size(); });
    // A failed read never leaves a version behind.
    if (result != 0 && image.version != 0)
        __builtin_trap();
    // The reader logs at most the title (127 characters) and one error line.
    if (logged > 200)
        __builtin_trap();
    return 0;
}
