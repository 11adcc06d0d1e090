/*
 * Finds a recognised HID device, remembers its path, and later reopens that path for byte traffic
 * through a reader and a writer worker. OpenHidLink fails while the path is empty, so a discovery
 * normally comes first. The library is bound before the device is opened, and the workers come
 * last; teardown runs in reverse, because the workers use the handle and the handle is closed
 * through the library. The methods that return bool report failure as true.
 */
#include "loader/usb/HidLink.h"

#include "common/SystemErrorText.h"
#include "loader/usb/HidIdentity.h"

#include <cerrno>
#include <cstring>
#include <cwchar>
#include <system_error>

namespace tarvo {

namespace {
constexpr char kReportFraming = 'U';
constexpr std::int64_t kPauseOnQueryCloseMs = 10;
// The library's own text for the latest error, in plain ASCII (other
// characters as '?'); empty when it has none.
std::string LibraryErrorText(const HidApi& api) {
    // A null device asks hidapi for its global error, the one that applies when an open failed and
    // there is no device to ask about.
    const wchar_t* text = api.error ? api.error(nullptr) : nullptr;
    std::string result;
    for (; text != nullptr && *text != L'\0'; ++text)
        result += (*text >= 0x20 && *text < 0x7F) ? static_cast<char>(*text) : '?';
    return result;
}

} // namespace

HidLink::HidLink(Clock& clock, KeypadIdentification& identification)
    : clock_(clock), identification_(identification) {}

HidLink::~HidLink() {
    UnbindHidLibraries();
}

bool HidLink::BindHidLibraries() {
    // Already bound counts as success, so a repeated call neither initialises the library again
    // nor touches an open handle.
    if (library_.isLoaded())
        return false;
    if (!library_.load(HidLibraryFileName()))
        return true;
    if (library_.api().init() != 0) {
        library_.unload();
        return true;
    }
    state_.handle = nullptr;
    return false;
}

void HidLink::UnbindHidLibraries() {
    if (!library_.isLoaded())
        return;
    // A held device would stay busy for other programs: release it, not just forget it.
    stopWorkers();
    closeHandle();
    library_.api().exit();
    library_.unload();
}

// Returns -1 when the library cannot be bound, kHidKindNone when nothing suitable is found,
// otherwise the kind of the first suitable device. Without keepOpen the library is released again
// and only the path is left for OpenHidLink.
int HidLink::FindHidDevice(bool keepOpen, bool readWrite) {
    if (BindHidLibraries())
        return -1;
    stopWorkers();
    closeHandle();

    const HidApi& api = library_.api();
    HidDeviceInfo* list = api.enumerate(0, 0);
    int kind = kHidKindNone;
    HidDevice* found = nullptr;
    for (HidDeviceInfo* info = list; info != nullptr; info = info->next) {
        const int candidate = HidKindOf(info->vendor_id, info->product_id);
        if (candidate == kHidKindNone || info->path == nullptr)
            continue;
        // Enumeration needs no open; open only to keep the device or to prove that
        // it can be read and written.
        if (keepOpen || readWrite) {
            found = openPath(info->path);
            // A device that cannot be opened is passed over, so a later match in the list can
            // still be chosen.
            if (found == nullptr)
                continue;
            if (!keepOpen) {
                api.close(found);
                found = nullptr;
            }
        }
        // The path is copied because its text belongs to the list freed below.
        state_.path = info->path;
        kind = candidate;
        if (IsBootloaderKind(kind)) {
            identification_.ConnType = 'B';
            identification_.BootloaderState = 'Y';
        }
        break;
    }
    api.free_enumeration(list);

    if (keepOpen)
        state_.handle = found;
    else
        UnbindHidLibraries();
    return kind;
}

bool HidLink::GetHidFeature(FeatureReport& buffer) {
    if (!library_.isLoaded() || state_.handle == nullptr)
        return true;
    // Reading into a local report leaves the caller's buffer unchanged on failure.
    FeatureReport report{};
    const int read = library_.api().get_feature_report(state_.handle, report.data(), report.size());
    if (read < 0)
        return true;
    buffer = report;
    return false;
}

void HidLink::CloseHidQuery() {
    stopWorkers();
    closeHandle();
    clock_.sleep(kPauseOnQueryCloseMs);
    UnbindHidLibraries();
    clock_.sleep(kPauseOnQueryCloseMs);
}

bool HidLink::OpenHidLink() {
    // A link that is already open is reported as failure too, but it keeps running.
    if (BindHidLibraries() || state_.handle != nullptr)
        return true;
    stopWorkers();
    const HidApi& api = library_.api();
    state_.handle = state_.path.empty() ? nullptr : openPath(state_.path.c_str());
    if (state_.handle == nullptr) {
        // Also releases the library bound above, at the cost of two 10 ms pauses, 20 ms in all.
        CloseHidQuery();
        return true;
    }
    state_.reader = std::make_unique<TFileReadThread>(state_.handle, kReportFraming, api, clock_);
    state_.writer = std::make_unique<TFileWriteThread>(state_.handle, kReportFraming, api, clock_);
    return false;
}

void HidLink::CloseHidLink() {
    stopWorkers();
    closeHandle();
    UnbindHidLibraries();
}

bool HidLink::HidSend(const std::uint8_t* bytes, std::size_t count) {
    if (state_.writer == nullptr)
        return true;
    state_.writer->Queue(count, bytes);
    // The pause blocks the caller after each call whatever the count, so many small sends take
    // longer than one large one.
    clock_.sleep(kPauseAfterSendMs);
    return false;
}

bool HidLink::HidSendText(const char* text) {
    return HidSend(reinterpret_cast<const std::uint8_t*>(text), std::strlen(text));
}

int HidLink::HidBytesWaiting() const {
    if (state_.reader == nullptr)
        return 0;
    return static_cast<int>(state_.reader->Available());
}

std::uint8_t HidLink::HidReadByte() {
    // A 0 can be a data byte or mean that there is no reader; HidBytesWaiting has to be asked
    // first to tell them apart.
    if (state_.reader == nullptr)
        return 0;
    return state_.reader->ReadByte();
}

int HidLink::HidBytesPending() const {
    if (state_.writer == nullptr)
        return 0;
    return static_cast<int>(state_.writer->Pending());
}

HidDevice* HidLink::openPath(const char* path) {
    // hidapi on Linux opens the hidraw node itself and leaves the system's
    // error number behind; other back ends only have their own text.
    errno = 0;
    HidDevice* device = library_.api().open_path(path);
    // Saved at once, since later calls may overwrite errno.
    const int error = errno;
    if (device != nullptr) {
        lastOpenError_.clear();
        return device;
    }
    lastOpenError_ = error != 0 ? SystemErrorText(error) : LibraryErrorText(library_.api());
    return nullptr;
}

void HidLink::stopWorkers() {
    // Both are told first so that they wind down together; the device is closed only
    // after both have ended.
    if (state_.writer)
        state_.writer->Stop();
    if (state_.reader)
        state_.reader->Stop();
    state_.writer.reset();
    state_.reader.reset();
}

void HidLink::closeHandle() {
    if (state_.handle != nullptr && library_.isLoaded())
        library_.api().close(state_.handle);
    // Forgetting the handle makes a repeated call harmless, as a device must not be closed twice.
    state_.handle = nullptr;
}

} // namespace tarvo
