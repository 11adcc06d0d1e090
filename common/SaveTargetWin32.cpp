#include "common/SaveTarget.h"

#include "common/Utf8Path.h"

#include <windows.h>

namespace tarvo {

// Windows has no sticky shared folders whose links others place, so a link is
// always followed. Windows renames replace the link itself, so a linked target
// is resolved to the file it leads to.
SaveTarget resolveSaveTarget(const std::string& path) {
    SaveTarget target;
    target.path = path;
    const std::u16string name16 = Utf16FromUtf8(path);
    const std::wstring name(name16.begin(), name16.end());
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return target;
    const HANDLE linked =
        ::CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (linked == INVALID_HANDLE_VALUE)
        return target;
    wchar_t resolved[32768];
    const DWORD length = ::GetFinalPathNameByHandleW(linked, resolved, 32768, FILE_NAME_NORMALIZED);
    if (length > 0 && length < 32768) {
        std::wstring text(resolved, length);
        // "\\?\C:\..." reads as "C:\..." where the plain form is short enough
        // for every call that takes it.
        if (text.size() < MAX_PATH + 4 && text.rfind(L"\\\\?\\", 0) == 0 && text.size() > 6 &&
            text[5] == L':')
            text.erase(0, 4);
        target.path = Utf8FromUtf16(std::u16string(text.begin(), text.end()));
        target.followedLink = true;
    }
    ::CloseHandle(linked);
    return target;
}

} // namespace tarvo
