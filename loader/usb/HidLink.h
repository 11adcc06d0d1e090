#pragma once

#include "common/Clock.h"
#include "loader/records/KeypadIdentification.h"
#include "loader/usb/HidApiLibrary.h"
#include "loader/usb/HidDeviceState.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tarvo {

// The USB HID link to the keypad: finds the keypad's devices through hidapi (loaded
// by name at run time, only while needed), reads the bootloader's identity feature
// report, and carries a byte stream both ways through two worker threads. Used from
// one thread (the caller's); the workers have their own locks.
//
// Boolean results follow the loader's convention: true means failure.
class HidLink {
  public:
    using FeatureReport = std::array<std::uint8_t, 9>;

    // The pause after every send.
    static constexpr std::int64_t kPauseAfterSendMs = 10;

    // The discovery writes ConnType and BootloaderState of `identification` when it
    // finds the bootloader. Every pause goes through `clock`.
    HidLink(Clock& clock, KeypadIdentification& identification);
    HidLink(const HidLink&) = delete;
    HidLink& operator=(const HidLink&) = delete;
    ~HidLink();

    // Loads the library and calls hid_init; true when not available. Does nothing
    // when already bound.
    [[nodiscard]] bool BindHidLibraries();
    // Stops the link if open, closes any held device, calls hid_exit and frees the
    // library.
    void UnbindHidLibraries();

    // Walks hidapi's enumeration in its order; the first device whose vendor/product
    // pair is known ends the walk. Returns its kind code, 0 when none is present, -1
    // when the library cannot be bound. With keepOpen the found device stays open
    // (for GetHidFeature, released by CloseHidQuery) and the library bound; without
    // it the library is unbound again. With keepOpen or readWrite a device that
    // cannot be opened is passed over. A device held from an earlier discovery is
    // closed first.
    [[nodiscard]] int FindHidDevice(bool keepOpen, bool readWrite);
    // Reads the 9-byte feature report (report ID 0 first) from the device kept open
    // by the discovery; true when it cannot be read.
    [[nodiscard]] bool GetHidFeature(FeatureReport& buffer);
    // Releases what a keep-open discovery holds: closes the device, waits 10 ms,
    // unbinds, waits 10 ms.
    void CloseHidQuery();

    // Opens the device found by the last discovery and starts the workers; true on
    // failure (library unavailable, a device already held, or the open failed, which
    // leaves the library unbound).
    [[nodiscard]] bool OpenHidLink();
    // Stops both workers, waits for them to end, closes the device and unbinds.
    void CloseHidLink();

    // Queues bytes for the device, then waits kPauseAfterSendMs; a chunk that does not fit in the
    // outgoing ring is dropped whole. True (nothing sent) when the link is not open.
    bool HidSend(const std::uint8_t* bytes, std::size_t count);
    // As HidSend with the bytes of a zero-terminated text, without the terminator.
    bool HidSendText(const char* text);
    // Received bytes waiting (0-1023); 0 when the link is not open.
    int HidBytesWaiting() const;
    // The oldest waiting byte; 0 when nothing is waiting or the link is not open.
    std::uint8_t HidReadByte();
    // Queued bytes not yet written to the device (the report being written counts);
    // 0 when the link is not open.
    int HidBytesPending() const;

    // Why the latest hid_open_path failed ("Permission denied"); empty after an
    // open that succeeded.
    const std::string& LastOpenError() const { return lastOpenError_; }

    bool IsBound() const { return library_.isLoaded(); }
    bool IsOpen() const { return state_.writer != nullptr; }
    const std::string& DevicePath() const { return state_.path; }

  private:
    void stopWorkers();
    void closeHandle();
    // hid_open_path, noting why it failed.
    HidDevice* openPath(const char* path);

    Clock& clock_;
    KeypadIdentification& identification_;
    HidApiLibrary library_;
    HidDeviceState state_;
    std::string lastOpenError_;
};

} // namespace tarvo
