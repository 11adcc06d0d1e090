#pragma once

#include "loader/usb/HidApi.h"

#include <string>

namespace tarvo {

// The file the link loads: the one the environment variable TARVO_HIDAPI_LIBRARY
// names when it is set and not empty, otherwise the platform's hidapi library
// (libhidapi-hidraw.so.0 or libhidapi.0.dylib); on Windows "hid.dll", the
// system's own HID support behind the same entry points (HidSystemWin32.h).
std::string HidLibraryFileName();

// A hidapi library loaded at run time with all entry points of HidApi bound.
class HidApiLibrary {
  public:
    HidApiLibrary() = default;
    HidApiLibrary(const HidApiLibrary&) = delete;
    HidApiLibrary& operator=(const HidApiLibrary&) = delete;
    ~HidApiLibrary() { unload(); }

    // Loads the file and binds every entry point; false when the file cannot be
    // loaded or any entry point is missing (then nothing stays loaded).
    [[nodiscard]] bool load(const std::string& fileName);
    void unload();
    bool isLoaded() const { return module_ != nullptr; }
    // Valid only while loaded.
    const HidApi& api() const { return api_; }

  private:
    void* module_ = nullptr;
    HidApi api_;
};

} // namespace tarvo
