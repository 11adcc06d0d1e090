#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

namespace tarvo {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// An open C stream that is closed when it goes out of scope, so every return
// path of a reader releases its file.
using InputFile = std::unique_ptr<std::FILE, FileCloser>;

// True when path names an existing file (a folder does not count).
bool FileExists(const std::filesystem::path& path);

// Opens the file for reading as raw bytes, with no line-end translation;
// empty when it cannot be opened.
InputFile OpenForReading(const std::filesystem::path& path);

} // namespace tarvo
