/*
 * Tells whether Caps Lock is on, through one probe class per window system and a factory that
 * picks the probe at run time. The preprocessor decides which class is built; the platform name
 * then decides whether it suits the running session. The X11 probe opens its own display
 * connection once, keeps it for its lifetime and queries it afresh on each call. An empty answer
 * means the state is unknown.
 */
#include "editor/window/PlatformCapsLock.h"

#if defined(_WIN32)
#include <windows.h>
#elif defined(__unix__) && !defined(__APPLE__)
#include <dlfcn.h>
#define TARVO_CAPS_LOCK_X11 1
#endif

namespace tarvo {

namespace {

#if defined(_WIN32)

class WindowsCapsLockProbe final : public CapsLockProbe {
  public:
    // The low bit is the toggle state; the high bit, masked out here, tells whether the key is
    // held down.
    std::optional<bool> CapsLockOn() const override { return (GetKeyState(VK_CAPITAL) & 1) != 0; }
};

#elif defined(TARVO_CAPS_LOCK_X11)

// The X library is loaded at run time, so the program builds and runs where
// it is missing. These mirror the X keyboard extension's state record and
// constants, which have kept their form since the extension first shipped.
struct XkbStateRecord {
    // XkbGetState fills this record through a pointer, so the order and width of the fields must
    // stay as they are.
    unsigned char group;
    unsigned char locked_group;
    unsigned short base_group;
    unsigned short latched_group;
    unsigned char mods;
    unsigned char base_mods;
    unsigned char latched_mods;
    unsigned char locked_mods;
    unsigned char compat_state;
    unsigned char grab_mods;
    unsigned char compat_grab_mods;
    unsigned char lookup_mods;
    unsigned char compat_lookup_mods;
    unsigned short ptr_buttons;
};
constexpr unsigned kXkbUseCoreKeyboard = 0x0100;
constexpr unsigned char kLockMask = 1U << 1;

class X11CapsLockProbe final : public CapsLockProbe {
  public:
    X11CapsLockProbe() {
        library_ = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
        if (library_ == nullptr)
            return;
        openDisplay_ = reinterpret_cast<OpenDisplay>(dlsym(library_, "XOpenDisplay"));
        closeDisplay_ = reinterpret_cast<CloseDisplay>(dlsym(library_, "XCloseDisplay"));
        getState_ = reinterpret_cast<GetState>(dlsym(library_, "XkbGetState"));
        // The display is opened only once all three functions are found, so a non-null display_
        // means the other pointers can be called.
        if (openDisplay_ == nullptr || closeDisplay_ == nullptr || getState_ == nullptr)
            return;
        display_ = openDisplay_(nullptr);
    }
    ~X11CapsLockProbe() override {
        // The display is closed first, since closeDisplay_ points into the library that dlclose
        // may unload.
        if (display_ != nullptr)
            closeDisplay_(display_);
        if (library_ != nullptr)
            dlclose(library_);
    }
    // A copy would close the same display and library twice.
    X11CapsLockProbe(const X11CapsLockProbe&) = delete;
    X11CapsLockProbe& operator=(const X11CapsLockProbe&) = delete;

    std::optional<bool> CapsLockOn() const override {
        if (display_ == nullptr)
            return std::nullopt;
        XkbStateRecord state{};
        if (getState_(display_, kXkbUseCoreKeyboard, &state) != 0)
            return std::nullopt;
        // locked_mods holds the modifiers that stay on with no key held: 0x12 & 0x02 is 2, so on;
        // 0x10 & 0x02 is 0, so off.
        return (state.locked_mods & kLockMask) != 0;
    }

  private:
    using OpenDisplay = void* (*)(const char*);
    using CloseDisplay = int (*)(void*);
    using GetState = int (*)(void*, unsigned, XkbStateRecord*);

    void* library_ = nullptr;
    OpenDisplay openDisplay_ = nullptr;
    CloseDisplay closeDisplay_ = nullptr;
    GetState getState_ = nullptr;
    void* display_ = nullptr;
};

#endif

} // namespace

std::unique_ptr<CapsLockProbe> MakePlatformCapsLockProbe(const std::string& platformName) {
#if defined(_WIN32)
    if (platformName == "windows")
        return std::make_unique<WindowsCapsLockProbe>();
#elif defined(TARVO_CAPS_LOCK_X11)
    if (platformName == "xcb")
        return std::make_unique<X11CapsLockProbe>();
#endif
    (void)platformName;
    return std::make_unique<NoCapsLockProbe>();
}

} // namespace tarvo
