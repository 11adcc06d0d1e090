/*
 * Implements the hidapi entry points directly on Windows' hid.dll and setupapi.dll. BindSystemHid
 * looks up the system functions, stores them in the process-wide table behind calls() and fills
 * the caller's HidApi with the system... functions below, so it has to succeed before they are
 * used. Enumeration builds a linked list of heap entries that systemFreeEnumeration releases.
 * Opening a path yields a SystemDevice, passed around as an opaque HidDevice pointer until
 * systemClose deletes it. Failures return -1 or nullptr and leave a text for systemError, kept in
 * the device or, when there is none, per thread.
 */
#include "loader/usb/HidSystemWin32.h"

#include "common/Utf8Path.h"

#include <cstring>
#include <cwchar>
#include <mutex>
#include <string>
#include <vector>

// windows.h first: the others depend on it.
#include <windows.h>

#include <hidsdi.h>
#include <setupapi.h>

namespace tarvo {

namespace {

// The entry points of hid.dll and setupapi.dll the back end calls.
struct SystemHidCalls {
    // Each signature has to match the DLL's function by hand: bindEntry casts whatever address it
    // finds, so the compiler cannot notice a difference.
    void(__stdcall* getHidGuid)(LPGUID) = nullptr;
    BOOLEAN(__stdcall* getAttributes)(HANDLE, PHIDD_ATTRIBUTES) = nullptr;
    BOOLEAN(__stdcall* getPreparsedData)(HANDLE, PHIDP_PREPARSED_DATA*) = nullptr;
    BOOLEAN(__stdcall* freePreparsedData)(PHIDP_PREPARSED_DATA) = nullptr;
    NTSTATUS(__stdcall* getCaps)(PHIDP_PREPARSED_DATA, PHIDP_CAPS) = nullptr;
    BOOLEAN(__stdcall* getFeature)(HANDLE, PVOID, ULONG) = nullptr;
    BOOLEAN(__stdcall* setFeature)(HANDLE, PVOID, ULONG) = nullptr;
    BOOLEAN(__stdcall* getProductString)(HANDLE, PVOID, ULONG) = nullptr;
    BOOLEAN(__stdcall* getManufacturerString)(HANDLE, PVOID, ULONG) = nullptr;
    BOOLEAN(__stdcall* getSerialNumberString)(HANDLE, PVOID, ULONG) = nullptr;
    HDEVINFO(__stdcall* getClassDevs)(const GUID*, PCWSTR, HWND, DWORD) = nullptr;
    BOOL(__stdcall* enumInterfaces)
    (HDEVINFO, PSP_DEVINFO_DATA, const GUID*, DWORD, PSP_DEVICE_INTERFACE_DATA) = nullptr;
    BOOL(__stdcall* interfaceDetail)
    (HDEVINFO, PSP_DEVICE_INTERFACE_DATA, PSP_DEVICE_INTERFACE_DETAIL_DATA_W, DWORD, PDWORD,
     PSP_DEVINFO_DATA) = nullptr;
    BOOL(__stdcall* destroyList)(HDEVINFO) = nullptr;
};

// Bound once per process, like the state of a loaded library; read-only after.
SystemHidCalls& calls() {
    // All pointers are null until BindSystemHid copies a complete table in, and the callers do not
    // check them.
    static SystemHidCalls bound;
    return bound;
}

// What the last call without a device failed with, for hid_error(nullptr).
thread_local std::wstring lastGlobalError;

// FormatMessageW allocates the text itself, which is why it gets the address of the pointer and
// why LocalFree follows the copy. A code without a system text gives "error " and the number.
std::wstring systemMessage(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message =
        length > 0 ? std::wstring(text, length) : L"error " + std::to_wstring(error);
    ::LocalFree(text);
    // System messages end in a full stop and a line break: "Access is denied.\r\n" becomes "Access
    // is denied", ready to stand inside another sentence.
    while (!message.empty() &&
           (message.back() == L'\n' || message.back() == L'\r' || message.back() == L'.'))
        message.pop_back();
    return message;
}

// wchar_t is 16 bits wide on Windows, so the UTF-16 units carry over one to one, surrogate pairs
// included.
std::wstring wide(const std::string& utf8) {
    const std::u16string text = Utf16FromUtf8(utf8);
    return std::wstring(text.begin(), text.end());
}

// The copy includes the terminator and belongs to the caller. It comes from new[], so it has to be
// released with delete[], as systemFreeEnumeration does.
char* copyUtf8(const std::wstring& text) {
    const std::string utf8 = Utf8FromUtf16(std::u16string(text.begin(), text.end()));
    char* copy = new char[utf8.size() + 1];
    std::memcpy(copy, utf8.c_str(), utf8.size() + 1);
    return copy;
}

wchar_t* copyWide(const wchar_t* text) {
    const std::size_t length = std::wcslen(text);
    wchar_t* copy = new wchar_t[length + 1];
    std::wmemcpy(copy, text, length + 1);
    return copy;
}

// A string the device gives through one of the HidD_Get...String calls.
wchar_t* deviceString(BOOLEAN(__stdcall* get)(HANDLE, PVOID, ULONG), HANDLE handle) {
    // The size passed is 510 of the 512 bytes, so the last character stays zero and copyWide finds
    // an end even if the device fills the rest. A failed call gives an empty string, not nullptr.
    wchar_t text[256] = {};
    if (!get(handle, text, sizeof text - sizeof(wchar_t)))
        text[0] = L'\0';
    return copyWide(text);
}

// Sharing both reading and writing lets the open succeed beside other handles that allow the same.
// Failure is INVALID_HANDLE_VALUE, not null.
HANDLE openDevice(const std::wstring& path, DWORD access, DWORD flags) {
    return ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, flags, nullptr);
}

// One entry for the device at `path`, or nullptr when it cannot be asked.
HidDeviceInfo* describe(const std::wstring& path, unsigned short vendorId,
                        unsigned short productId) {
    const SystemHidCalls& hid = calls();
    // No access rights are needed for the attributes, so a device another
    // program holds (a keyboard) is still listed.
    const HANDLE handle = openDevice(path, 0, 0);
    if (handle == INVALID_HANDLE_VALUE)
        return nullptr;
    HIDD_ATTRIBUTES attributes{};
    attributes.Size = sizeof attributes;
    HidDeviceInfo* info = nullptr;
    // A vendor or product ID of 0 matches any device; otherwise the values must be equal.
    if (hid.getAttributes(handle, &attributes) &&
        (vendorId == 0 || attributes.VendorID == vendorId) &&
        (productId == 0 || attributes.ProductID == productId)) {
        info = new HidDeviceInfo{};
        info->path = copyUtf8(path);
        info->vendor_id = attributes.VendorID;
        info->product_id = attributes.ProductID;
        info->release_number = attributes.VersionNumber;
        info->serial_number = deviceString(hid.getSerialNumberString, handle);
        info->manufacturer_string = deviceString(hid.getManufacturerString, handle);
        info->product_string = deviceString(hid.getProductString, handle);
        // No interface number is looked up here, so -1 marks it as unknown.
        info->interface_number = -1;
        // Usage page and usage are optional: if the capabilities cannot be read, the entry is
        // still returned without them. The preparsed data is allocated by the system and has to be
        // given back once obtained, whether or not getCaps succeeds.
        PHIDP_PREPARSED_DATA data = nullptr;
        if (hid.getPreparsedData(handle, &data)) {
            HIDP_CAPS caps{};
            if (hid.getCaps(data, &caps) == HIDP_STATUS_SUCCESS) {
                info->usage_page = caps.UsagePage;
                info->usage = caps.Usage;
            }
            hid.freePreparsedData(data);
        }
    }
    ::CloseHandle(handle);
    return info;
}

// An open device: overlapped reads that may stay pending between calls, as
// the reports arrive on their own time.
struct SystemDevice {
    HANDLE handle = INVALID_HANDLE_VALUE;
    // The system writes to this structure and to readBuffer while a read is pending, so neither
    // may move or be freed until that read has completed.
    OVERLAPPED readState{};
    bool readPending = false;
    std::vector<unsigned char> readBuffer;
    // Length of a whole output report including the report ID; 0 when the capabilities could not
    // be read, which turns padding off in systemWrite.
    std::size_t outputLength = 0;
    std::wstring lastError;
};

SystemDevice* asSystem(HidDevice* device) {
    return reinterpret_cast<SystemDevice*>(device);
}

int failWith(SystemDevice* device, DWORD error) {
    device->lastError = systemMessage(error);
    return -1;
}

// There is nothing to set up or tear down, because binding has already filled the call table; init
// and exit just report success.
extern "C" int systemInit() {
    return 0;
}

extern "C" int systemExit() {
    return 0;
}

extern "C" HidDeviceInfo* systemEnumerate(unsigned short vendorId, unsigned short productId) {
    const SystemHidCalls& hid = calls();
    GUID guid;
    hid.getHidGuid(&guid);
    const HDEVINFO list =
        hid.getClassDevs(&guid, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (list == INVALID_HANDLE_VALUE) {
        lastGlobalError = systemMessage(::GetLastError());
        return nullptr;
    }
    HidDeviceInfo* first = nullptr;
    // tail points at the link to fill next: first `first`, then the `next` of the newest entry.
    // Entries therefore keep the system's order, which matters to a caller that takes the first
    // match.
    HidDeviceInfo** tail = &first;
    SP_DEVICE_INTERFACE_DATA item{};
    item.cbSize = sizeof item;
    for (DWORD index = 0; hid.enumInterfaces(list, nullptr, &guid, index, &item); ++index) {
        // The detail structure ends in a path of variable length, so it is fetched in two steps:
        // the first call has no buffer and only reports the size needed, the second fills a buffer
        // of that size.
        DWORD size = 0;
        hid.interfaceDetail(list, &item, nullptr, 0, &size, nullptr);
        if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W))
            continue;
        std::vector<unsigned char> storage(size);
        auto* detail = reinterpret_cast<PSP_DEVICE_INTERFACE_DETAIL_DATA_W>(storage.data());
        // cbSize is the size of the fixed structure, not of the allocated buffer; the system
        // rejects any other value.
        detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
        if (!hid.interfaceDetail(list, &item, detail, size, nullptr, nullptr))
            continue;
        if (HidDeviceInfo* info = describe(detail->DevicePath, vendorId, productId)) {
            *tail = info;
            tail = &info->next;
        }
    }
    hid.destroyList(list);
    return first;
}

extern "C" void systemFreeEnumeration(HidDeviceInfo* list) {
    while (list != nullptr) {
        // The link is read before its entry is deleted. The strings match the allocations made in
        // describe.
        HidDeviceInfo* next = list->next;
        delete[] list->path;
        delete[] list->serial_number;
        delete[] list->manufacturer_string;
        delete[] list->product_string;
        delete list;
        list = next;
    }
}

extern "C" HidDevice* systemOpenPath(const char* path) {
    const SystemHidCalls& hid = calls();
    // Unlike the listing, this asks for read and write access, so a device that was enumerated may
    // still fail to open.
    const HANDLE handle =
        openDevice(wide(path), GENERIC_READ | GENERIC_WRITE, FILE_FLAG_OVERLAPPED);
    if (handle == INVALID_HANDLE_VALUE) {
        lastGlobalError = systemMessage(::GetLastError());
        return nullptr;
    }
    auto* device = new SystemDevice;
    device->handle = handle;
    // A manual-reset event stays signalled after a wait, so systemReadTimeout resets it before
    // starting each read.
    device->readState.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    PHIDP_PREPARSED_DATA data = nullptr;
    HIDP_CAPS caps{};
    if (hid.getPreparsedData(handle, &data)) {
        hid.getCaps(data, &caps);
        hid.freePreparsedData(data);
    }
    // The reported length counts the report ID: reports of 64 bytes give 65, which is also the
    // fallback.
    device->readBuffer.resize(caps.InputReportByteLength > 0 ? caps.InputReportByteLength : 65);
    device->outputLength = caps.OutputReportByteLength;
    return reinterpret_cast<HidDevice*>(device);
}

extern "C" void systemClose(HidDevice* handle) {
    SystemDevice* device = asSystem(handle);
    if (device == nullptr)
        return;
    // Cancelling only requests the end of the read. The waiting GetOverlappedResult makes sure the
    // system has finished with readBuffer and readState before the device is deleted.
    if (device->readPending) {
        ::CancelIo(device->handle);
        DWORD ignored = 0;
        ::GetOverlappedResult(device->handle, &device->readState, &ignored, TRUE);
    }
    ::CloseHandle(device->readState.hEvent);
    ::CloseHandle(device->handle);
    delete device;
}

extern "C" int systemWrite(HidDevice* handle, const unsigned char* data, std::size_t length) {
    SystemDevice* device = asSystem(handle);
    // Windows takes whole reports only: a short one is padded with zeros.
    std::vector<unsigned char> report(data, data + length);
    if (report.size() < device->outputLength)
        report.resize(device->outputLength, 0);
    // The write has its own OVERLAPPED and event, so it can run while a read is pending on the
    // same handle.
    OVERLAPPED state{};
    state.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD written = 0;
    BOOL done = ::WriteFile(device->handle, report.data(), static_cast<DWORD>(report.size()),
                            nullptr, &state);
    if (!done && ::GetLastError() == ERROR_IO_PENDING) {
        // A write not finished after one second is cancelled. Waiting for the cancellation to
        // complete is necessary because state and report are locals that the system may still be
        // using.
        if (::WaitForSingleObject(state.hEvent, 1000) != WAIT_OBJECT_0) {
            ::CancelIo(device->handle);
            ::GetOverlappedResult(device->handle, &state, &written, TRUE);
            ::CloseHandle(state.hEvent);
            device->lastError = L"the report was not taken in time";
            return -1;
        }
        done = ::GetOverlappedResult(device->handle, &state, &written, FALSE);
    }
    // The error is taken before CloseHandle, which could replace it.
    const DWORD error = ::GetLastError();
    ::CloseHandle(state.hEvent);
    if (!done)
        return failWith(device, error);
    // The caller's length is returned, not the padded one: 10 bytes padded to 65 still count as
    // 10.
    return static_cast<int>(length);
}

// Returns the number of bytes copied, 0 when no report came in time, or -1 on failure. A negative
// time-out waits without limit.
extern "C" int systemReadTimeout(HidDevice* handle, unsigned char* data, std::size_t length,
                                 int milliseconds) {
    SystemDevice* device = asSystem(handle);
    // A read left over from a call that timed out is taken up again instead of starting a second
    // one. It fills readBuffer, not the caller's `data`, because it can outlive this call.
    if (!device->readPending) {
        ::ResetEvent(device->readState.hEvent);
        if (!::ReadFile(device->handle, device->readBuffer.data(),
                        static_cast<DWORD>(device->readBuffer.size()), nullptr,
                        &device->readState)) {
            if (::GetLastError() != ERROR_IO_PENDING) {
                const DWORD error = ::GetLastError();
                ::CancelIo(device->handle);
                return failWith(device, error);
            }
        }
        // A read that completes at once also signals the event, so both outcomes share the path
        // below.
        device->readPending = true;
    }
    const DWORD wait = milliseconds < 0 ? INFINITE : static_cast<DWORD>(milliseconds);
    if (::WaitForSingleObject(device->readState.hEvent, wait) != WAIT_OBJECT_0)
        return 0; // still pending: no report yet
    DWORD read = 0;
    const BOOL done = ::GetOverlappedResult(device->handle, &device->readState, &read, FALSE);
    // Cleared before the result is examined, so that after a failure the next call starts a new
    // read.
    device->readPending = false;
    if (!done)
        return failWith(device, ::GetLastError());
    // A device without numbered reports gives a leading 0, which hidapi's
    // callers never see.
    const unsigned char* report = device->readBuffer.data();
    // With 65 bytes read and a leading 0, the caller gets 64 and finds the stream count at index
    // 0. A report longer than `length` is cut.
    std::size_t size = read;
    if (size > 0 && report[0] == 0) {
        ++report;
        --size;
    }
    const std::size_t copied = size < length ? size : length;
    std::memcpy(data, report, copied);
    return static_cast<int>(copied);
}

// data[0] has to hold the report ID on entry. On success the requested length is returned, not a
// count of bytes the device delivered.
extern "C" int systemGetFeatureReport(HidDevice* handle, unsigned char* data, std::size_t length) {
    SystemDevice* device = asSystem(handle);
    if (!calls().getFeature(device->handle, data, static_cast<ULONG>(length)))
        return failWith(device, ::GetLastError());
    return static_cast<int>(length);
}

extern "C" int systemSendFeatureReport(HidDevice* handle, const unsigned char* data,
                                       std::size_t length) {
    SystemDevice* device = asSystem(handle);
    // The system call takes a non-const buffer, hence the copy.
    std::vector<unsigned char> report(data, data + length);
    if (!calls().setFeature(device->handle, report.data(), static_cast<ULONG>(report.size())))
        return failWith(device, ::GetLastError());
    return static_cast<int>(length);
}

// The returned text belongs to the device or to the calling thread and is valid until the next
// failure replaces it or the device is closed. Successful calls do not clear it, so it is
// meaningful only right after a failure.
extern "C" const wchar_t* systemError(HidDevice* handle) {
    if (handle == nullptr)
        return lastGlobalError.empty() ? nullptr : lastGlobalError.c_str();
    const SystemDevice* device = asSystem(handle);
    return device->lastError.empty() ? nullptr : device->lastError.c_str();
}

template <typename Fn> bool bindEntry(HMODULE module, const char* name, Fn& target) {
    target = reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
    return target != nullptr;
}

} // namespace

void* BindSystemHid(HidApi& api) {
    const HMODULE hidModule = ::LoadLibraryW(L"hid.dll");
    const HMODULE setupModule = ::LoadLibraryW(L"setupapi.dll");
    // Entry points are gathered in a local table, so a partly successful lookup never reaches
    // calls().
    SystemHidCalls bound;
    const bool all =
        hidModule != nullptr && setupModule != nullptr &&
        bindEntry(hidModule, "HidD_GetHidGuid", bound.getHidGuid) &&
        bindEntry(hidModule, "HidD_GetAttributes", bound.getAttributes) &&
        bindEntry(hidModule, "HidD_GetPreparsedData", bound.getPreparsedData) &&
        bindEntry(hidModule, "HidD_FreePreparsedData", bound.freePreparsedData) &&
        bindEntry(hidModule, "HidP_GetCaps", bound.getCaps) &&
        bindEntry(hidModule, "HidD_GetFeature", bound.getFeature) &&
        bindEntry(hidModule, "HidD_SetFeature", bound.setFeature) &&
        bindEntry(hidModule, "HidD_GetProductString", bound.getProductString) &&
        bindEntry(hidModule, "HidD_GetManufacturerString", bound.getManufacturerString) &&
        bindEntry(hidModule, "HidD_GetSerialNumberString", bound.getSerialNumberString) &&
        bindEntry(setupModule, "SetupDiGetClassDevsW", bound.getClassDevs) &&
        bindEntry(setupModule, "SetupDiEnumDeviceInterfaces", bound.enumInterfaces) &&
        bindEntry(setupModule, "SetupDiGetDeviceInterfaceDetailW", bound.interfaceDetail) &&
        bindEntry(setupModule, "SetupDiDestroyDeviceInfoList", bound.destroyList);
    if (!all) {
        // Each library is released separately, since one may have loaded without the other.
        if (hidModule != nullptr)
            ::FreeLibrary(hidModule);
        if (setupModule != nullptr)
            ::FreeLibrary(setupModule);
        return nullptr;
    }
    // The entry points are kept from the first bind on, so both libraries stay
    // loaded for the life of the process (one more reference to hid.dll than
    // the caller frees; setupapi.dll is never freed).
    static std::once_flag once;
    // Later binds skip this block and keep the first table, which stays valid because the extra
    // reference keeps hid.dll loaded after the caller frees its own.
    std::call_once(once, [&bound] {
        calls() = bound;
        ::LoadLibraryW(L"hid.dll");
    });
    api.init = systemInit;
    api.exit = systemExit;
    api.enumerate = systemEnumerate;
    api.free_enumeration = systemFreeEnumeration;
    api.open_path = systemOpenPath;
    api.close = systemClose;
    api.write = systemWrite;
    api.read_timeout = systemReadTimeout;
    api.get_feature_report = systemGetFeatureReport;
    api.send_feature_report = systemSendFeatureReport;
    api.error = systemError;
    return hidModule;
}

} // namespace tarvo
