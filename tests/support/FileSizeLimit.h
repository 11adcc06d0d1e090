#pragma once

// Windows has no limit of the file size a process may write; a test of a full
// disk starts with TARVO_NEEDS_FILE_SIZE_LIMIT(), which skips it there.
#ifdef _WIN32
#define TARVO_NEEDS_FILE_SIZE_LIMIT() GTEST_SKIP() << "no per-process file size limit on Windows"

namespace tarvo::test {
// Never reached: the test was skipped.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(unsigned long long) {}
};
} // namespace tarvo::test
#else
#define TARVO_NEEDS_FILE_SIZE_LIMIT() static_cast<void>(0)

#include <csignal>
#include <sys/resource.h>

namespace tarvo::test {

// A full disk for the writes of this process while it lives: files cannot grow
// past `bytes` (writes beyond fail with EFBIG instead of raising SIGXFSZ).
// Binds the super-user too, and needs no file system of its own.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

} // namespace tarvo::test

#endif
