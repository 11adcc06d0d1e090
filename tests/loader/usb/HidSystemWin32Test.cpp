#include "loader/usb/HidApiLibrary.h"
#include "tests/support/TestSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvo {
namespace {

// The system's HID support, as far as a machine without the keypad shows it:
// it is the default, every entry point binds, and a walk of the devices and a
// refused open fail cleanly.
class HidSystemWin32Test : public ::testing::Test {
  protected:
    void SetUp() override { test::UnsetVariable("TARVO_HIDAPI_LIBRARY"); }
};

TEST_F(HidSystemWin32Test, IsTheLibraryWhenNoneIsNamed) {
    EXPECT_EQ(HidLibraryFileName(), "hid.dll");
    test::SetVariable("TARVO_HIDAPI_LIBRARY", "C:\\stand-in\\hidapi.dll");
    EXPECT_EQ(HidLibraryFileName(), "C:\\stand-in\\hidapi.dll");
}

TEST_F(HidSystemWin32Test, BindsEveryEntryPointAndWalksTheDevices) {
    for (const char* name : {"hid.dll", "HID.DLL"}) {
        SCOPED_TRACE(name);
        HidApiLibrary library;
        ASSERT_TRUE(library.load(name));
        const HidApi& api = library.api();
        for (const void* entry :
             {reinterpret_cast<const void*>(api.init), reinterpret_cast<const void*>(api.exit),
              reinterpret_cast<const void*>(api.enumerate),
              reinterpret_cast<const void*>(api.free_enumeration),
              reinterpret_cast<const void*>(api.open_path),
              reinterpret_cast<const void*>(api.close), reinterpret_cast<const void*>(api.write),
              reinterpret_cast<const void*>(api.read_timeout),
              reinterpret_cast<const void*>(api.get_feature_report),
              reinterpret_cast<const void*>(api.send_feature_report),
              reinterpret_cast<const void*>(api.error)})
            EXPECT_NE(entry, nullptr);
        ASSERT_EQ(api.init(), 0);
        // Whatever the machine has, the walk ends and every entry is whole.
        HidDeviceInfo* list = api.enumerate(0, 0);
        for (const HidDeviceInfo* info = list; info != nullptr; info = info->next) {
            ASSERT_NE(info->path, nullptr);
            ASSERT_NE(info->product_string, nullptr);
        }
        api.free_enumeration(list);
        // The keypad's bootloader is not there.
        HidDeviceInfo* keypad = api.enumerate(0x1125, 0x1806);
        EXPECT_EQ(keypad, nullptr);
        api.free_enumeration(keypad);
        EXPECT_EQ(api.exit(), 0);
        library.unload();
        EXPECT_FALSE(library.isLoaded());
    }
}

TEST_F(HidSystemWin32Test, ADeviceThatIsNotThereIsNotOpenedAndSaysWhy) {
    HidApiLibrary library;
    ASSERT_TRUE(library.load("hid.dll"));
    const HidApi& api = library.api();
    for (const char* path :
         {"\\\\?\\hid#vid_1125&pid_1806#0#{4d1e55b2-f16f-11cf-88cb-001111000030}", "",
          "C:\\no\\such\\device"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(api.open_path(path), nullptr);
        const wchar_t* why = api.error(nullptr);
        ASSERT_NE(why, nullptr);
        EXPECT_NE(std::wstring(why), L"");
    }
}

} // namespace
} // namespace tarvo
