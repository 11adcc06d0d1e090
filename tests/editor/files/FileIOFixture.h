#pragma once

#include "common/SettingsFolder.h"
#include "editor/files/FileIO.h"
#include "tests/editor/files/FakeWindow.h"
#include "tests/editor/files/ModelHelpers.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace tarvo::test {

// A model, a recording window and FileIO over them, with a Documents folder
// inside a fresh temporary folder.
class FileIOTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(settings.create().ok()); }

    // Writes `text` to a file of the temporary folder and returns its path.
    std::string WriteFile(const std::string& name, const std::string& text) const {
        const std::string path = temp.file(name);
        writeBytes(path, text);
        return path;
    }

    TempFolder temp;
    TKeypadClass keypad;
    FakeWindow window{24};
    SettingsFolder settings{temp.path() + "/Documents"};
    FileIO files{keypad, window, settings};
};

} // namespace tarvo::test
