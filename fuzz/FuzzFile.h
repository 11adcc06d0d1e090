#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

// The readers under test take a path, so every input is written to one scratch
// file in the temporary folder first.
class FuzzFile {
  public:
    explicit FuzzFile(const char* suffix) {
        path_ = std::string("/tmp/tarvo-fuzz-") + std::to_string(::getpid()) + suffix;
    }
    ~FuzzFile() { std::remove(path_.c_str()); }

    const std::string& write(const std::uint8_t* data, std::size_t size) {
        if (std::FILE* f = std::fopen(path_.c_str(), "wb")) {
            if (size > 0)
                std::fwrite(data, 1, size, f);
            std::fclose(f);
        }
        return path_;
    }

  private:
    std::string path_;
};
