// Feeds arbitrary bytes to the user data .hex reader.
#include "FuzzFile.h"
#include "UserDataFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzFile file(".hex");
    static tarvo::UserDataBuffer buffer;
    const int result = tarvo::ReadUserDataFile(file.write(data, size), buffer);
    if (result > 256 || buffer.byteCount < 0 ||
        buffer.byteCount >= static_cast<int>(tarvo::UserDataBuffer::kCapacity))
        __builtin_trap();
    return 0;
}
