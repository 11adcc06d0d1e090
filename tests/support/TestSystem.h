#pragma once

// What the tests ask of the system that POSIX and Windows spell differently:
// the process's environment and loading a shared library by its path.

#include <cstdlib>
#include <filesystem>
#include <string>
#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarvo::test {

// Sets a variable of this process's environment, as the C library's getenv()
// sees it. On Windows a value of "" removes the variable.
inline void SetVariable(const char* name, const char* value) {
#ifdef _WIN32
    ::_putenv_s(name, value);
#else
    ::setenv(name, value, 1);
#endif
}

inline void UnsetVariable(const char* name) {
#ifdef _WIN32
    ::_putenv_s(name, "");
#else
    ::unsetenv(name);
#endif
}

// Loads a shared library for the life of the process; nullptr when it cannot.
inline void* LoadLibraryAt(const std::string& path) {
#ifdef _WIN32
    return reinterpret_cast<void*>(::LoadLibraryA(path.c_str()));
#else
    return ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
#endif
}

inline void* LibrarySymbol(void* library, const char* name) {
#ifdef _WIN32
    return reinterpret_cast<void*>(::GetProcAddress(reinterpret_cast<HMODULE>(library), name));
#else
    return ::dlsym(library, name);
#endif
}

// Makes something at `path` that is a name but no regular file, which the
// readers must refuse at once: a named pipe (whose reader would wait for a
// writer for ever) where there are such, a folder on Windows. 0 on success.
inline int MakeNamedPipe(const std::string& path) {
#ifdef _WIN32
    std::error_code ec;
    return std::filesystem::create_directory(path, ec) ? 0 : -1;
#else
    return ::mkfifo(path.c_str(), 0600);
#endif
}

// Whether MakeNamedPipe makes a real named pipe; where it makes a folder, a
// reader that takes a folder for a missing file tells the two apart.
inline bool NamedPipesWork() {
#ifdef _WIN32
    return false;
#else
    return true;
#endif
}

// Whether file permissions fail to bind this process (root on POSIX; Windows
// has no permission bits to test).
inline bool PermissionsDoNotBind() {
#ifdef _WIN32
    return true;
#else
    return ::geteuid() == 0;
#endif
}

// A device that is no regular file, to be refused by every reader: /dev/zero,
// which never ends, or NUL on Windows.
inline std::string EndlessDevice() {
#ifdef _WIN32
    return "NUL";
#else
    return "/dev/zero";
#endif
}

// A name in a folder that leads to that device: a symbolic link where links
// need no privilege, the device's own name on Windows.
inline std::string LinkToEndlessDevice(const std::string& link) {
#ifdef _WIN32
    static_cast<void>(link);
    return EndlessDevice();
#else
    std::filesystem::create_symlink(EndlessDevice(), link);
    return link;
#endif
}

// Whether a test may make symbolic links (Windows asks for a privilege).
inline bool SymbolicLinksWork() {
#ifdef _WIN32
    return false;
#else
    return true;
#endif
}

} // namespace tarvo::test
