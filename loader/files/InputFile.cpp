#include "InputFile.h"

#include <system_error>

namespace tarvo {

bool FileExists(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

InputFile OpenForReading(const std::filesystem::path& path) {
#ifdef _WIN32
    return InputFile(_wfopen(path.c_str(), L"rb"));
#else
    return InputFile(std::fopen(path.c_str(), "rb"));
#endif
}

} // namespace tarvo
