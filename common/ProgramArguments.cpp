/*
 * Copies the arguments without the program name into owned strings, on Windows by splitting the
 * system's command line, with argv as the fallback.
 */
#include "common/ProgramArguments.h"

#ifdef _WIN32
#include "common/Utf8Path.h"

#include <windows.h>

#include <shellapi.h>
#endif

namespace tarvo {

#ifdef _WIN32
std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr)
        return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i) {
        // wchar_t is 16 bits here, so copying unit by unit keeps surrogate pairs whole.
        const std::wstring text(wide[i]);
        args.push_back(Utf8FromUtf16(std::u16string(text.begin(), text.end())));
    }
    ::LocalFree(wide);
    return args;
}
#else
std::vector<std::string> ProgramArguments(int argc, char** argv) {
    // With argc 0 the range is empty; skipping a name would start it past its end.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}
#endif

} // namespace tarvo
