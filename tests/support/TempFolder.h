#pragma once

#include "common/Utf8Path.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tarvo::test {

// A fresh folder under the system's temporary folder, removed with everything in
// it when the test ends.
class TempFolder {
  public:
    // A new name of random letters, created by this call alone (creating a
    // folder that exists fails), in '/' form on every system.
    TempFolder() {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec)
            return;
        std::random_device random;
        std::uniform_int_distribution<int> pick(0, 25);
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            std::string name = "tarvo-";
            for (int i = 0; i < 8; ++i)
                name += static_cast<char>('a' + pick(random));
            const std::filesystem::path folder = base / name;
            if (std::filesystem::create_directory(folder, ec)) {
                std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::replace, ec);
                path_ = Utf8FromGenericPath(folder);
            }
        }
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty())
            std::filesystem::remove_all(PathFromUtf8(path_), ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }

    // Writes content byte for byte and returns the file's path.
    std::string write(std::string_view name, std::string_view content) const {
        const std::string target = file(name);
        std::ofstream out(PathFromUtf8(target), std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        return target;
    }

  private:
    std::string path_;
};

inline void writeBytes(const std::string& path, std::string_view bytes) {
    std::ofstream(PathFromUtf8(path), std::ios::binary) << bytes;
}

inline std::string readBytes(const std::string& path) {
    std::ifstream in(PathFromUtf8(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names in a folder, sorted.
inline std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(PathFromUtf8(folder)))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace tarvo::test
