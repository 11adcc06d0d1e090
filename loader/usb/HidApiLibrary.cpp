/*
 * Loads a HID library by name at run time and fills a table of function pointers from it. Loading
 * works on a local table, and the members are set only once the whole table is bound, so a failed
 * load leaves the object unloaded. On Windows the default library name takes a separate path,
 * where BindSystemHid supplies the table instead of a lookup by symbol name.
 */
#include "loader/usb/HidApiLibrary.h"

#include <cstdlib>

#ifdef _WIN32
#include "common/AsciiCase.h"
#include "loader/usb/HidSystemWin32.h"

#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace tarvo {

namespace {

#if defined(_WIN32)
// The system's own HID support, as the keypad's first Windows software used it.
constexpr const char* kDefaultLibrary = "hid.dll";
#elif defined(__APPLE__)
constexpr const char* kDefaultLibrary = "libhidapi.0.dylib";
#else
constexpr const char* kDefaultLibrary = "libhidapi-hidraw.so.0";
#endif

void* openModule(const std::string& fileName) {
#ifdef _WIN32
    return reinterpret_cast<void*>(LoadLibraryA(fileName.c_str()));
#else
    // RTLD_NOW resolves the library's own undefined functions here, so a missing dependency fails
    // the load instead of a later call.
    return dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
#endif
}

void closeModule(void* module) {
#ifdef _WIN32
    FreeLibrary(reinterpret_cast<HMODULE>(module));
#else
    dlclose(module);
#endif
}

void* findSymbol(void* module, const char* name) {
#ifdef _WIN32
    return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(module), name));
#else
    return dlsym(module, name);
#endif
}

// Binds one entry point; returns false when the library does not export it.
template <typename Fn> bool bind(void* module, const char* name, Fn& target) {
    void* symbol = findSymbol(module, name);
    target = reinterpret_cast<Fn>(symbol);
    return symbol != nullptr;
}

} // namespace

std::string HidLibraryFileName() {
    const char* chosen = std::getenv("TARVO_HIDAPI_LIBRARY");
    if (chosen != nullptr && *chosen != '\0')
        return chosen;
    return kDefaultLibrary;
}

bool HidApiLibrary::load(const std::string& fileName) {
    // An earlier library goes first, so pointers taken from the old table become invalid even when
    // this load fails.
    unload();
#ifdef _WIN32
    if (EqualIgnoringAsciiCase(fileName, kDefaultLibrary)) {
        HidApi api;
        module_ = BindSystemHid(api);
        if (module_ == nullptr)
            return false;
        api_ = api;
        return true;
    }
#endif
    void* module = openModule(fileName);
    if (module == nullptr)
        return false;
    HidApi api;
    // The chain stops at the first missing name and leaves the later pointers null; that partial
    // table is discarded together with the module.
    const bool all = bind(module, "hid_init", api.init) && bind(module, "hid_exit", api.exit) &&
                     bind(module, "hid_enumerate", api.enumerate) &&
                     bind(module, "hid_free_enumeration", api.free_enumeration) &&
                     bind(module, "hid_open_path", api.open_path) &&
                     bind(module, "hid_close", api.close) && bind(module, "hid_write", api.write) &&
                     bind(module, "hid_read_timeout", api.read_timeout) &&
                     bind(module, "hid_get_feature_report", api.get_feature_report) &&
                     bind(module, "hid_send_feature_report", api.send_feature_report) &&
                     bind(module, "hid_error", api.error);
    if (!all) {
        closeModule(module);
        return false;
    }
    module_ = module;
    api_ = api;
    return true;
}

void HidApiLibrary::unload() {
    if (module_ != nullptr)
        closeModule(module_);
    module_ = nullptr;
    // The pointers lead into the library just closed, so they are cleared along with the handle.
    api_ = HidApi{};
}

} // namespace tarvo
