#pragma once

#include <filesystem>
#include <fstream>
#include <stdlib.h> // mkdtemp
#include <string>
#include <string_view>
#include <system_error>

namespace tarvo::test {

// A folder of its own for one test, removed with everything in it afterwards.
class TempFolder {
  public:
    TempFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "tarvo-files-XXXXXX").string();
        if (::mkdtemp(name.data()) != nullptr) {
            path_ = name;
        }
    }
    ~TempFolder() {
        std::error_code error;
        if (!path_.empty()) {
            std::filesystem::remove_all(path_, error);
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(std::string_view name) const { return path_ / name; }

    // Writes content byte for byte and returns the file's path.
    std::filesystem::path write(std::string_view name, std::string_view content) const {
        const auto target = file(name);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        return target;
    }

  private:
    std::filesystem::path path_;
};

} // namespace tarvo::test
