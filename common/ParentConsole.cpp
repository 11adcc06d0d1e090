#include "ParentConsole.h"

#ifdef _WIN32
#include <cstdio>
#include <windows.h>
#endif

namespace tarvo {

#ifdef _WIN32

namespace {

// A standard handle that leads to a file, a pipe or a console already.
bool LeadsSomewhere(DWORD which) {
    const HANDLE handle = ::GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

} // namespace

void UseParentConsole() {
    const bool in = LeadsSomewhere(STD_INPUT_HANDLE);
    const bool out = LeadsSomewhere(STD_OUTPUT_HANDLE);
    const bool err = LeadsSomewhere(STD_ERROR_HANDLE);
    if ((in && out && err) || !::AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    // The C streams (and std::cout and std::cerr, which write through them)
    // are opened again on the console.
    if (!in)
        (void)std::freopen("CONIN$", "r", stdin);
    if (!out)
        (void)std::freopen("CONOUT$", "w", stdout);
    if (!err)
        (void)std::freopen("CONOUT$", "w", stderr);
}

#else

void UseParentConsole() {}

#endif

} // namespace tarvo
