/*
 * Gives tests a HidLink that talks to a simulated device, together with entry points to inspect
 * and steer that device. SetUp clears the fake's environment, points the link at the fake library
 * and resets it; a test may then configure faults or devices, which resets it again. Control calls
 * and the link act on the same simulated device state. TearDown unbinds the link and checks that
 * no handle is left open.
 */
#pragma once

// A HID link wired to the stand-in hidapi library, on virtual time.

#include "common/Clock.h"
#include "loader/records/KeypadIdentification.h"
#include "loader/usb/HidLink.h"
#include "tests/support/SettlingClock.h"

#include <gtest/gtest.h>

#include "tests/support/TestSystem.h"

#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::test {

// The fake's test entry points, found in the same loaded library the link binds.
struct FakeHidControl {
    void (*reset)();
    int (*settled)();
    int (*openHandles)();
    std::size_t (*outputCount)();
    int (*outputReport)(std::size_t, unsigned char*, std::size_t);
    std::size_t (*commands)(char*, std::size_t);
    // Takes no size, so the caller's buffer has to hold the whole flash; the tests pass
    // FirmwareImage::kSize bytes.
    void (*flash)(unsigned char*);
    void (*injectInput)(const unsigned char*, std::size_t);

    // Loaded once and kept loaded, so the simulated device outlives each bind.
    static const FakeHidControl& get() {
        static const FakeHidControl control = load();
        return control;
    }

    std::vector<std::string> commandLines() const {
        // The first call, with no buffer, returns the length without the terminator; the second
        // fills the text. Reading through c_str() below keeps that terminator out of the last
        // line.
        std::string text(commands(nullptr, 0) + 1, '\0');
        commands(text.data(), text.size());
        std::vector<std::string> lines;
        std::istringstream stream(text.c_str());
        for (std::string line; std::getline(stream, line);)
            lines.push_back(line);
        return lines;
    }

    std::vector<std::vector<unsigned char>> outputReports() const {
        std::vector<std::vector<unsigned char>> reports;
        for (std::size_t i = 0; i < outputCount(); ++i) {
            // 128 bytes leave room beyond the 65-byte reports the tests expect; the returned
            // length then trims the buffer.
            std::vector<unsigned char> report(128);
            report.resize(static_cast<std::size_t>(outputReport(i, report.data(), report.size())));
            reports.push_back(report);
        }
        return reports;
    }

  private:
    static FakeHidControl load() {
        void* library = test::LoadLibraryAt(TARVO_FAKEHID_PATH);
        if (library == nullptr) {
            ADD_FAILURE() << "cannot load " << TARVO_FAKEHID_PATH;
            // Ends the process because get() has no way to return a failure; the path has been
            // reported by then.
            std::abort();
        }
        FakeHidControl c{};
        bind(library, "tarvo_fakehid_reset", c.reset);
        bind(library, "tarvo_fakehid_settled", c.settled);
        bind(library, "tarvo_fakehid_open_handles", c.openHandles);
        bind(library, "tarvo_fakehid_output_count", c.outputCount);
        bind(library, "tarvo_fakehid_output_report", c.outputReport);
        bind(library, "tarvo_fakehid_commands", c.commands);
        bind(library, "tarvo_fakehid_flash", c.flash);
        bind(library, "tarvo_fakehid_inject_input", c.injectInput);
        return c;
    }
    // The cast checks nothing, so the pointer types above have to match the library's functions
    // exactly.
    template <typename Fn> static void bind(void* library, const char* name, Fn& target) {
        target = reinterpret_cast<Fn>(test::LibrarySymbol(library, name));
        if (target == nullptr)
            std::abort();
    }
};

class FakeHidTest : public ::testing::Test {
  protected:
    // The clock counts as settled once the link has no pending bytes and the fake reports itself
    // settled. The lambda reads link_, which is built after clock_, so it must not run during
    // construction.
    FakeHidTest()
        : clock_(time_, [this] { return link_.HidBytesPending() == 0 && fake_.settled() != 0; }),
          link_(clock_, identification_) {}

    void SetUp() override {
        // The environment belongs to the process, so values from an earlier test would otherwise
        // carry over into this one.
        for (const char* name :
             {"TARVO_FAKEHID_DEVICES", "TARVO_FAKEHID_MODEL", "TARVO_FAKEHID_BOOT_ID",
              "TARVO_FAKEHID_FW_ID", "TARVO_FAKEHID_FAULTS", "TARVO_FAKEHID_FLASH_OUT",
              "TARVO_FAKEHID_LOG"})
            test::UnsetVariable(name);
        test::SetVariable("TARVO_HIDAPI_LIBRARY", TARVO_FAKEHID_PATH);
        fake_.reset();
    }

    // Also runs after a failed ASSERT in the test body, so the link is unbound before the next
    // test.
    void TearDown() override {
        link_.UnbindHidLibraries();
        EXPECT_EQ(fake_.openHandles(), 0) << "a device handle was left open";
    }

    // Sets the fake's environment and starts it afresh with it.
    void configure(std::initializer_list<std::pair<const char*, const char*>> variables) {
        for (const auto& [name, value] : variables)
            test::SetVariable(name, value);
        fake_.reset();
    }

    // A discovery that finds the bootloader, then an open link.
    void openLink() {
        // A failed ASSERT leaves this helper but not the test that called it. OpenHidLink returns
        // true on failure, hence ASSERT_FALSE.
        ASSERT_EQ(link_.FindHidDevice(false, false), 6);
        ASSERT_FALSE(link_.OpenHidLink());
    }

    const FakeHidControl& fake_ = FakeHidControl::get();
    KeypadIdentification identification_;
    // The order of these members matters: clock_ is built on time_, and link_ on clock_ and
    // identification_, so link_ comes last and is destroyed first.
    VirtualClock time_;
    test::SettlingClock clock_;
    HidLink link_;
};

} // namespace tarvo::test
