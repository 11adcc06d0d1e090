// Feeds arbitrary bytes to the user data .hex reader, from memory.
#include "loader/files/UserDataFileReader.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// True when the text is made of whole lines of the editor's form only:
// a quote, two hex digits, a quote, CR, LF.
bool IsEditorHexText(std::string_view text) {
    if (text.empty() || text.size() % 6 != 0)
        return false;
    for (std::size_t i = 0; i < text.size(); i += 6)
        if (text[i] != '"' || text[i + 3] != '"' || text[i + 4] != '\r' || text[i + 5] != '\n')
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static tarvo::UserDataBuffer buffer;
    buffer.byteCount = 0;
    const int result = tarvo::ReadUserDataBytes(bytes, buffer);
    if (result > 256 || result < -3 || buffer.byteCount < 0 ||
        buffer.byteCount >= static_cast<int>(tarvo::UserDataBuffer::kCapacity))
        __builtin_trap();

    // The same lines ending in a line feed alone read the same.
    if (IsEditorHexText(bytes)) {
        std::string lineFeeds;
        for (std::size_t i = 0; i < bytes.size(); i += 6)
            lineFeeds.append(bytes.substr(i, 4)).push_back('\n');
        static tarvo::UserDataBuffer again;
        again.byteCount = 0;
        if (tarvo::ReadUserDataBytes(lineFeeds, again) != result ||
            again.byteCount != buffer.byteCount ||
            !std::equal(buffer.bytes.begin(), buffer.bytes.begin() + buffer.byteCount,
                        again.bytes.begin()))
            __builtin_trap();
    }
    return 0;
}
