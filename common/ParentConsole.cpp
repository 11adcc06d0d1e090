#include "common/ParentConsole.h"

#ifdef _WIN32
#include <cstdio>
#include <windows.h>
#endif

namespace tarvo {

ConsoleStreams StreamsToConnect(bool inLeads, bool outLeads, bool errLeads) {
    return ConsoleStreams{!inLeads, !outLeads, !errLeads};
}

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
    const ConsoleStreams connect =
        StreamsToConnect(LeadsSomewhere(STD_INPUT_HANDLE), LeadsSomewhere(STD_OUTPUT_HANDLE),
                         LeadsSomewhere(STD_ERROR_HANDLE));
    if (!connect.any() || !::AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    // The C streams (and std::cout and std::cerr, which write through them)
    // are opened again on the console.
    if (connect.in)
        (void)std::freopen("CONIN$", "r", stdin);
    if (connect.out)
        (void)std::freopen("CONOUT$", "w", stdout);
    if (connect.err)
        (void)std::freopen("CONOUT$", "w", stderr);
}

#else

void UseParentConsole() {}

#endif

} // namespace tarvo
