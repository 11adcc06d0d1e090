// A firmware upgrade from the window, through the stand-in hidapi library with
// the keypad's bootloader plugged in: the window lets messages run between the
// blocks, and the tool bar and menu stay disabled meanwhile.

#include "tests/loader/window/LoaderWindowFixture.h"

#include "loader/files/UpgradeFileBuilder.h"
#include "tests/loader/usb/FakeHidFixture.h"
#include "tests/support/TestSystem.h"

namespace tarvo::test {
namespace {

class UpgradeTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        test::SetVariable("TARVO_FAKEHID_DEVICES", "1125:1806");
        test::SetVariable("TARVO_FAKEHID_MODEL", "24s");
        test::SetVariable("TARVO_FAKEHID_FAULTS", "");
        fake_.reset();
        clock_.settled = [this] {
            return window().Session().Hid().HidBytesPending() == 0 && fake_.settled() != 0;
        };
    }

    void TearDown() override {
        window().Session().Hid().UnbindHidLibraries();
        EXPECT_EQ(fake_.openHandles(), 0) << "a HID device was left open";
        WindowTest::TearDown();
    }

    const FakeHidControl& fake_ = FakeHidControl::get();
};

TEST_F(UpgradeTest, CommandsStayOffWhileTheBlocksAreWritten) {
    // No port set: the ping finds the bootloader on USB.
    menuItem("mnuPingOstrel")->trigger();
    ASSERT_EQ(window().Session().Identification().ConnType, 'B') << log();
    const BuiltUpgradeFile upgrade = BuildUpgradeFile({}, 0x21, "Tarvo test firmware");
    ASSERT_TRUE(upgrade.ok) << upgrade.error;
    chooser_.answers = {files_.write("fw.upg", upgrade.text)};
    click("btnOpen");
    ASSERT_EQ(window().Session().FileType(), kFirmwareFile) << log();

    auto* toolBar = find<QToolBar>("ToolBar1");
    QAction* ping = menuItem("mnuPingOstrel");
    auto* bar = find<QProgressBar>("ProgressBar1");
    int enabledPauses = 0;
    int clicksWhileBusy = 0;
    int barAtLastPause = 0;
    clock_.onPause = [&] {
        barAtLastPause = bar->value();
        if (toolBar->isEnabled() || ping->isEnabled())
            ++enabledPauses;
        // Clicks that reach the window while it lets messages run.
        QTimer::singleShot(0, &window(), [&] {
            if (!window().Session().Busy())
                return;
            ++clicksWhileBusy;
            button("btnOpen")->click();
            ping->trigger();
        });
    };
    prompter_.answers = {MessageAnswer::Ok}; // the flash warning
    click("btnDownload");
    clock_.onPause = nullptr;

    EXPECT_TRUE(log().ends_with("\n...FLASH UPGRADE SUCCESS!")) << log();
    EXPECT_EQ(enabledPauses, 0);
    EXPECT_GT(clicksWhileBusy, 0) << "no messages ran during the upgrade";
    EXPECT_EQ(chooser_.shown.size(), 1u) << "Open ran during the upgrade";
    EXPECT_TRUE(toolBar->isEnabled());
    EXPECT_TRUE(ping->isEnabled());
    EXPECT_EQ(bar->maximum(), 109);
    EXPECT_EQ(bar->value(), 109);
    EXPECT_EQ(barAtLastPause, 109) << "full while the keypad leaves its bootloader";
    // The keypad boxes wait for the next ping.
    EXPECT_EQ(text("edBootloader"), "");
}

} // namespace
} // namespace tarvo::test
