// Feeds arbitrary bytes to the firmware .upg reader.
#include "FuzzFile.h"
#include "UpgradeFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzFile file(".upg");
    static tarvo::FirmwareImage image;
    std::size_t logged = 0;
    const int result = tarvo::ReadUpgradeFile(
        file.write(data, size), image, [&](std::string_view text) { logged += text.size(); });
    // A failed read never leaves a version behind.
    if (result != 0 && result != 1 && image.version != 0)
        __builtin_trap();
    return 0;
}
