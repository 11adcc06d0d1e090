/*
 * libtarvo-fakehid: a stand-in for the hidapi library with a simulated keypad
 * bootloader behind it. The loader loads it instead of hidapi when the environment
 * variable TARVO_HIDAPI_LIBRARY names it, for tests and for trying the loader
 * without a keypad. It exports the hidapi C functions the loader binds and behaves
 * as hidapi does on Linux:
 *
 *   hid_init                 0 (or -1 when the configuration below is malformed;
 *                            hid_error(NULL) says why). Reads the configuration.
 *   hid_exit                 0.
 *   hid_enumerate(vid, pid)  a malloc'd list of the configured devices in their
 *                            order, filtered by vid and pid (0 = any); NULL when none.
 *   hid_free_enumeration     frees that list.
 *   hid_open_path(path)      a handle, or NULL for an unknown path (errno ENOENT)
 *                            or under the open-fail fault (errno EACCES, as for
 *                            a hidraw node the user may not open).
 *   hid_write                the number of bytes written (the report ID counts), or
 *                            -1. Byte 1 of a 65-byte output report is the count of
 *                            stream bytes (0-63) that follow; the bootloader answers
 *                            with input reports before hid_write returns.
 *   hid_read_timeout         an input report as 64 bytes without the report ID
 *                            (count first, then up to 63 stream bytes, then zeros);
 *                            0 after the time-out when nothing is queued; -1 when the
 *                            device is gone. It waits real time, but returns as soon
 *                            as a report is queued, so a reader that waits 50 ms costs
 *                            nothing while answers flow. Virtual time is not affected:
 *                            a test that needs the answers of what it sent asks
 *                            tarvo_fakehid_settled() (below) instead of waiting.
 *   hid_get_feature_report   9 bytes (report ID 0, then 8 bytes; bytes 4-6 the model).
 *   hid_send_feature_report  the length (the report is ignored).
 *   hid_error                a wide text: the last error, or "Success".
 *
 * Environment (read at every hid_init and by tarvo_fakehid_reset):
 *
 *   TARVO_FAKEHID_DEVICES    comma-separated vendor:product pairs in hex, listed by
 *                            hid_enumerate in this order; default "1125:1806" (the
 *                            bootloader). Empty: no device. Every listed device
 *                            answers as the same simulated bootloader, so put other
 *                            kinds first to test the discovery's order.
 *   TARVO_FAKEHID_MODEL      the three model characters of the feature report
 *                            (bytes 4-6), default "24s".
 *   TARVO_FAKEHID_BOOT_ID    the bootloader identity text (16 bytes, zero-padded),
 *                            default "TARVO BOOT 1.04".
 *   TARVO_FAKEHID_FW_ID      the firmware identity text, default "Tarvo FW v3.21".
 *   TARVO_FAKEHID_FLASH_OUT  a file that receives the 64000-byte flash at every
 *                            leave-bootloader command (erased bytes are 0xFF).
 *   TARVO_FAKEHID_LOG        a file to which every command received is appended as
 *                            one line: boot-id, firmware-id, erase, erase-refused,
 *                            load N, read-back N, page1 P, page2 P, leave, gone,
 *                            skip XX, unknown XX.
 *   TARVO_FAKEHID_FAULTS     comma-separated faults; add "-once" to a name for a
 *                            fault that strikes only the first time:
 *                              no-erase-reply    erase is not answered
 *                              no-load-reply     the sixteenth load is not answered
 *                              wrong-load-reply  the loads are answered with 0x3F
 *                              short-readback    a read-back returns 31 bytes
 *                              corrupt-readback  a read-back's first byte is inverted
 *                              no-page1-reply    the first page command is not answered
 *                              no-page2-reply    the second page command is not answered
 *                              no-boot-id        the bootloader identity is not answered
 *                              no-firmware-id    the firmware identity is not answered
 *                              feature-fail      hid_get_feature_report returns -1
 *                              open-fail         hid_open_path returns NULL
 *                              gone-after-block=N  after N second page commands the
 *                                                device is unplugged: it is no longer
 *                                                listed and every call on an open
 *                                                handle returns -1
 *
 * The simulated device keeps its flash, its command log and its used once-faults
 * while the library stays loaded, across hid_init and hid_exit, as a keypad would.
 *
 * For tests in the same process (find them with dlsym on the same library):
 *
 *   void   tarvo_fakehid_reset(void)     blank present device, logs emptied, once-
 *                                        faults rearmed, configuration read again
 *   int    tarvo_fakehid_settled(void)   1 when every input report queued has been
 *                                        read and its reader has come back for the next
 *                                        one (so it has dealt with it); 0 otherwise
 *   int    tarvo_fakehid_open_handles(void)
 *   size_t tarvo_fakehid_output_count(void)   output reports written since reset
 *   int    tarvo_fakehid_output_report(size_t index, unsigned char* out, size_t size)
 *                                        copies one, returns its length or -1
 *   size_t tarvo_fakehid_commands(char* out, size_t size)  the command log, one
 *                                        command a line; returns its full length
 *   void   tarvo_fakehid_flash(unsigned char* out)  the 64000 flash bytes
 *   void   tarvo_fakehid_inject_input(const unsigned char* report, size_t length)
 *                                        queues a raw input report on every open handle
 *
 * Built twice: libtarvo-fakehid.so, and libtarvo-fakehid-noread.so without
 * hid_read_timeout for testing a library that lacks an entry point.
 */

#include "tools/fakehid/FakeBootloader.h"
#include "tools/fakehid/FakeConfig.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#define FAKEHID_EXPORT extern "C" __attribute__((visibility("default")))

// The layout hidapi 0.13 and later give their enumeration entries.
struct hid_device_info {
    char* path;
    unsigned short vendor_id;
    unsigned short product_id;
    wchar_t* serial_number;
    unsigned short release_number;
    wchar_t* manufacturer_string;
    wchar_t* product_string;
    unsigned short usage_page;
    unsigned short usage;
    int interface_number;
    hid_device_info* next;
    int bus_type; // HID_API_BUS_USB = 1
};

// An open device.
struct hid_device_ {
    std::size_t deviceIndex = 0;
    std::deque<std::vector<unsigned char>> input;
    bool readerHoldsReport = false;
};
using hid_device = hid_device_;

namespace {

using tarvo::fakehid::FakeBootloader;
using tarvo::fakehid::FakeConfig;

constexpr std::size_t kInputReportSize = 64;
constexpr std::size_t kStreamBytesPerReport = 63;
constexpr std::size_t kFeatureReportSize = 9;

// The simulated machine: its devices, the open handles and what was written to them.
// hidapi's interface is global, so this one object is too; it lives as long as the
// library is loaded.
struct World {
    std::mutex mutex;
    std::condition_variable inputQueued;
    FakeBootloader bootloader;
    bool configured = false;
    std::string configError;
    std::vector<hid_device*> open;
    std::vector<std::vector<unsigned char>> outputs;
    const wchar_t* lastError = L"Success";

    void configure() {
        FakeConfig config;
        std::string error;
        configured = tarvo::fakehid::ReadFakeConfig(config, error);
        configError = error;
        bootloader.configure(config);
    }
    void ensureConfigured() {
        if (!configured)
            configure();
    }
    std::string pathOf(std::size_t index) const {
        return "/dev/fakehidraw" + std::to_string(index);
    }
    bool isOpen(hid_device* dev) const {
        return std::find(open.begin(), open.end(), dev) != open.end();
    }
    // Queues answer bytes on `dev` as input reports of up to 63 bytes each.
    void queueAnswer(hid_device* dev, const std::vector<unsigned char>& bytes) {
        for (std::size_t at = 0; at < bytes.size(); at += kStreamBytesPerReport) {
            const std::size_t count = std::min(kStreamBytesPerReport, bytes.size() - at);
            std::vector<unsigned char> report(kInputReportSize, 0);
            report[0] = static_cast<unsigned char>(count);
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), count, report.begin() + 1);
            dev->input.push_back(std::move(report));
        }
        if (!bytes.empty())
            inputQueued.notify_all();
    }
};

World& world() {
    static World instance;
    return instance;
}

char* textCopy(const std::string& text) {
    auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

wchar_t* wideCopy(const wchar_t* text) {
    const std::size_t length = std::wcslen(text) + 1;
    auto* copy = static_cast<wchar_t*>(std::malloc(length * sizeof(wchar_t)));
    std::wmemcpy(copy, text, length);
    return copy;
}

} // namespace

FAKEHID_EXPORT int hid_init(void) {
    World& w = world();
    std::lock_guard lock(w.mutex);
    w.configure();
    if (!w.configured) {
        w.lastError = L"fakehid: malformed TARVO_FAKEHID_* configuration";
        return -1;
    }
    return 0;
}

FAKEHID_EXPORT int hid_exit(void) {
    return 0;
}

FAKEHID_EXPORT hid_device_info* hid_enumerate(unsigned short vendor_id, unsigned short product_id) {
    World& w = world();
    std::lock_guard lock(w.mutex);
    w.ensureConfigured();
    if (w.bootloader.gone())
        return nullptr;
    hid_device_info* first = nullptr;
    hid_device_info** link = &first;
    const auto& devices = w.bootloader.config().devices;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        if ((vendor_id != 0 && vendor_id != devices[i].vendorId) ||
            (product_id != 0 && product_id != devices[i].productId))
            continue;
        auto* info = static_cast<hid_device_info*>(std::calloc(1, sizeof(hid_device_info)));
        info->path = textCopy(w.pathOf(i));
        info->vendor_id = devices[i].vendorId;
        info->product_id = devices[i].productId;
        info->serial_number = wideCopy(L"");
        info->release_number = 0x0100;
        info->manufacturer_string = wideCopy(L"Halvern");
        info->product_string = wideCopy(L"Tarvo keypad");
        info->usage_page = 0xFF00;
        info->usage = 0x0001;
        info->interface_number = 0;
        info->bus_type = 1;
        *link = info;
        link = &info->next;
    }
    return first;
}

FAKEHID_EXPORT void hid_free_enumeration(hid_device_info* devs) {
    while (devs != nullptr) {
        hid_device_info* next = devs->next;
        std::free(devs->path);
        std::free(devs->serial_number);
        std::free(devs->manufacturer_string);
        std::free(devs->product_string);
        std::free(devs);
        devs = next;
    }
}

FAKEHID_EXPORT hid_device* hid_open_path(const char* path) {
    World& w = world();
    std::lock_guard lock(w.mutex);
    w.ensureConfigured();
    const auto& devices = w.bootloader.config().devices;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        if (path == nullptr || w.pathOf(i) != path)
            continue;
        if (w.bootloader.gone()) {
            w.lastError = L"fakehid: the device is gone";
            errno = ENOENT;
            return nullptr;
        }
        if (w.bootloader.fault("open-fail")) {
            w.lastError = L"fakehid: cannot open the device: Permission denied";
            errno = EACCES;
            return nullptr;
        }
        auto* dev = new hid_device;
        dev->deviceIndex = i;
        w.open.push_back(dev);
        w.bootloader.restartStream();
        return dev;
    }
    w.lastError = L"fakehid: no such device";
    errno = ENOENT;
    return nullptr;
}

FAKEHID_EXPORT void hid_close(hid_device* dev) {
    World& w = world();
    std::lock_guard lock(w.mutex);
    const auto it = std::find(w.open.begin(), w.open.end(), dev);
    if (it == w.open.end())
        return;
    w.open.erase(it);
    delete dev;
}

FAKEHID_EXPORT int hid_write(hid_device* dev, const unsigned char* data, std::size_t length) {
    World& w = world();
    std::lock_guard lock(w.mutex);
    if (!w.isOpen(dev) || data == nullptr || length < 1 || w.bootloader.gone()) {
        w.lastError = L"fakehid: write failed";
        return -1;
    }
    w.outputs.emplace_back(data, data + length);
    if (length >= 2) {
        const std::size_t count =
            std::min<std::size_t>({data[1], kStreamBytesPerReport, length - 2});
        w.queueAnswer(dev, w.bootloader.feed(data + 2, count));
    }
    return static_cast<int>(length);
}

#ifndef TARVO_FAKEHID_OMIT_READ_TIMEOUT
FAKEHID_EXPORT int hid_read_timeout(hid_device* dev, unsigned char* data, std::size_t length,
                                    int milliseconds) {
    World& w = world();
    std::unique_lock lock(w.mutex);
    if (!w.isOpen(dev))
        return -1;
    // Coming back for more means the previous report has been dealt with.
    dev->readerHoldsReport = false;
    const auto ready = [&] { return !dev->input.empty() || w.bootloader.gone(); };
    if (milliseconds < 0)
        w.inputQueued.wait(lock, ready);
    else if (milliseconds > 0)
        w.inputQueued.wait_for(lock, std::chrono::milliseconds(milliseconds), ready);
    if (dev->input.empty()) {
        if (!w.bootloader.gone())
            return 0;
        // Answers queued before the unplug are still delivered; then the handle is dead.
        w.lastError = L"fakehid: device unplugged";
        return -1;
    }
    const std::vector<unsigned char> report = std::move(dev->input.front());
    dev->input.pop_front();
    dev->readerHoldsReport = true;
    const std::size_t n = std::min(length, report.size());
    std::memcpy(data, report.data(), n);
    return static_cast<int>(n);
}
#endif

FAKEHID_EXPORT int hid_get_feature_report(hid_device* dev, unsigned char* data,
                                          std::size_t length) {
    World& w = world();
    std::lock_guard lock(w.mutex);
    if (!w.isOpen(dev) || data == nullptr || length < 1 || w.bootloader.gone() ||
        w.bootloader.fault("feature-fail")) {
        w.lastError = L"fakehid: feature report failed";
        return -1;
    }
    unsigned char report[kFeatureReportSize] = {0x00, 0x01, 0x04, 0x00};
    const std::string& model = w.bootloader.config().model;
    for (std::size_t i = 0; i < 3 && i < model.size(); ++i)
        report[4 + i] = static_cast<unsigned char>(model[i]);
    const std::size_t n = std::min(length, kFeatureReportSize);
    std::memcpy(data, report, n);
    return static_cast<int>(n);
}

FAKEHID_EXPORT int hid_send_feature_report(hid_device* dev, const unsigned char* data,
                                           std::size_t length) {
    World& w = world();
    std::lock_guard lock(w.mutex);
    if (!w.isOpen(dev) || data == nullptr || w.bootloader.gone())
        return -1;
    return static_cast<int>(length);
}

FAKEHID_EXPORT const wchar_t* hid_error(hid_device* /*dev*/) {
    World& w = world();
    std::lock_guard lock(w.mutex);
    return w.lastError;
}

// ---- For tests in the same process ----

FAKEHID_EXPORT void tarvo_fakehid_reset(void) {
    World& w = world();
    std::lock_guard lock(w.mutex);
    w.bootloader.reset();
    w.configure();
    w.outputs.clear();
    w.lastError = L"Success";
}

FAKEHID_EXPORT int tarvo_fakehid_settled(void) {
    World& w = world();
    std::lock_guard lock(w.mutex);
    for (const hid_device* dev : w.open)
        if (!dev->input.empty() || dev->readerHoldsReport)
            return 0;
    return 1;
}

FAKEHID_EXPORT int tarvo_fakehid_open_handles(void) {
    World& w = world();
    std::lock_guard lock(w.mutex);
    return static_cast<int>(w.open.size());
}

FAKEHID_EXPORT std::size_t tarvo_fakehid_output_count(void) {
    World& w = world();
    std::lock_guard lock(w.mutex);
    return w.outputs.size();
}

FAKEHID_EXPORT int tarvo_fakehid_output_report(std::size_t index, unsigned char* out,
                                               std::size_t size) {
    World& w = world();
    std::lock_guard lock(w.mutex);
    if (index >= w.outputs.size())
        return -1;
    const auto& report = w.outputs[index];
    std::memcpy(out, report.data(), std::min(size, report.size()));
    return static_cast<int>(report.size());
}

FAKEHID_EXPORT std::size_t tarvo_fakehid_commands(char* out, std::size_t size) {
    World& w = world();
    std::lock_guard lock(w.mutex);
    const std::string& log = w.bootloader.commandLog();
    if (out != nullptr && size > 0) {
        const std::size_t n = std::min(size - 1, log.size());
        std::memcpy(out, log.data(), n);
        out[n] = '\0';
    }
    return log.size();
}

FAKEHID_EXPORT void tarvo_fakehid_flash(unsigned char* out) {
    World& w = world();
    std::lock_guard lock(w.mutex);
    std::memcpy(out, w.bootloader.flash().data(), w.bootloader.flash().size());
}

FAKEHID_EXPORT void tarvo_fakehid_inject_input(const unsigned char* report, std::size_t length) {
    World& w = world();
    std::lock_guard lock(w.mutex);
    for (hid_device* dev : w.open)
        dev->input.emplace_back(report, report + length);
    w.inputQueued.notify_all();
}
