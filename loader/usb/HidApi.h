#pragma once

#include <cstddef>
#include <cwchar>

namespace tarvo {

// The hidapi C interface, declared here so that nothing links hidapi at build time:
// the library is loaded by name at run time (HidApiLibrary) and these pointer types
// match the functions it exports.

// An open device; its layout belongs to the library.
struct HidDevice;

// One entry of hid_enumerate's list, laid out exactly as hidapi's public header lays
// it out up to `next`. Versions 0.13 and later append fields after `next` (the bus
// type); the library allocates the entries, so those fields exist but are never read.
struct HidDeviceInfo {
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
    HidDeviceInfo* next;
};

extern "C" {
using HidInitFn = int (*)();
using HidExitFn = int (*)();
using HidEnumerateFn = HidDeviceInfo* (*)(unsigned short vendor_id, unsigned short product_id);
using HidFreeEnumerationFn = void (*)(HidDeviceInfo* devs);
using HidOpenPathFn = HidDevice* (*)(const char* path);
using HidCloseFn = void (*)(HidDevice* dev);
using HidWriteFn = int (*)(HidDevice* dev, const unsigned char* data, std::size_t length);
using HidReadTimeoutFn = int (*)(HidDevice* dev, unsigned char* data, std::size_t length,
                                 int milliseconds);
using HidGetFeatureReportFn = int (*)(HidDevice* dev, unsigned char* data, std::size_t length);
using HidSendFeatureReportFn = int (*)(HidDevice* dev, const unsigned char* data,
                                       std::size_t length);
using HidErrorFn = const wchar_t* (*)(HidDevice* dev);
}

// The entry points the link uses. Either all are set or none is.
struct HidApi {
    HidInitFn init = nullptr;
    HidExitFn exit = nullptr;
    HidEnumerateFn enumerate = nullptr;
    HidFreeEnumerationFn free_enumeration = nullptr;
    HidOpenPathFn open_path = nullptr;
    HidCloseFn close = nullptr;
    HidWriteFn write = nullptr;
    HidReadTimeoutFn read_timeout = nullptr;
    HidGetFeatureReportFn get_feature_report = nullptr;
    HidSendFeatureReportFn send_feature_report = nullptr; // bound and required, not called
    HidErrorFn error = nullptr;
};

} // namespace tarvo
