// The editor's and the loader's main windows in one program: both classes are
// called TfrmMain, in namespaces of their own, and their headers are told apart
// by their folders.
#include "common/SettingsFolder.h"
#include "editor/window/TfrmMain.h"
#include "loader/serial/testing/SerialDeviceMemory.h"
#include "loader/window/TfrmMain.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace tarvo {
namespace {

static_assert(!std::is_same_v<editor::TfrmMain, loader::TfrmMain>);

TEST(BothWindowsTest, AreBuiltSideBySide) {
    test::TempFolder documents;
    editor::TfrmMain editorWindow(documents.path() + "/Documents",
                                  std::make_unique<test::ScriptedMessageBoxes>());
    editorWindow.setFileDialogs(std::make_unique<test::ScriptedFileDialogs>());
    editorWindow.Start({});

    VirtualClock time;
    SerialDeviceMemory line(time);
    test::ScriptedMessageBoxes boxes;
    test::ScriptedFileDialogs dialogs;
    loader::TfrmMain loaderWindow(
        LoaderSetup{
            time, SettingsFolder(documents.path() + "/Documents"), line.Factory(), {}, false},
        boxes, dialogs);

    EXPECT_EQ(editorWindow.windowTitle().toStdString(), "KeywrightTarvo - untitled.ckd");
    EXPECT_FALSE(loaderWindow.windowTitle().isEmpty());
    EXPECT_TRUE(boxes.boxes.empty());
}

} // namespace
} // namespace tarvo
