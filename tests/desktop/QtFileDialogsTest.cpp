// The real open and save dialogs made from a request: mode, filters and the
// one shown first, folder, proposed name and default extension.
#include "desktop/QtFileDialogs.h"

#include "tests/support/TempFolder.h"

#include <QFileDialog>

#include <gtest/gtest.h>

#include <filesystem>

namespace tarvo {
namespace {

class FileDialogSetUpTest : public ::testing::Test {
  protected:
    FileDialogSetUpTest() {
        request.title = "Save Redefinition File";
        // Neither description shows its pattern, so both patterns have to be added and then
        // hidden.
        request.filters = {{"Custom Keyboard Definition  Files", "*.ckd"}, {"Everything", "*"}};
        request.folder = folder.file("Macro_Files");
        request.fileName = "untitled.ckd";
        request.defaultExtension = "ckd";
        // The dialog is pointed at a folder that exists on disk.
        std::filesystem::create_directories(request.folder);
    }

    test::TempFolder folder;
    FileDialogRequest request;
};

TEST_F(FileDialogSetUpTest, ASaveDialogProposesTheNameAndMayNameANewFile) {
    QFileDialog dialog;
    SetUpFileDialog(dialog, request, true);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Save Redefinition File");
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    // AnyFile accepts a name that does not exist yet, which saving needs; the open dialog below
    // must refuse one.
    EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
    // The patterns were added, and only the descriptions are shown (the
    // toolkit also folds runs of blanks).
    const QStringList filters = dialog.nameFilters();
    ASSERT_EQ(filters.size(), 2);
    EXPECT_TRUE(filters[0].endsWith(QStringLiteral("Files (*.ckd)"))) << filters[0].toStdString();
    EXPECT_EQ(filters[1].toStdString(), "Everything (*)");
    EXPECT_TRUE(dialog.testOption(QFileDialog::HideNameFilterDetails));
    // With the details hidden, the selected filter reads back without its pattern, unlike the
    // entries of nameFilters().
    EXPECT_EQ(dialog.selectedNameFilter().toStdString(), "Custom Keyboard Definition Files");
    // Compared as paths, so a doubled separator makes no difference.
    EXPECT_EQ(std::filesystem::path(dialog.directory().absolutePath().toStdString()),
              std::filesystem::path(request.folder));
    EXPECT_EQ(dialog.defaultSuffix().toStdString(), "ckd");
    ASSERT_EQ(dialog.selectedFiles().size(), 1);
    // The dialog gives a full path, so only its last part is compared with the proposed name.
    EXPECT_EQ(std::filesystem::path(dialog.selectedFiles().front().toStdString()).filename(),
              "untitled.ckd");
}

TEST_F(FileDialogSetUpTest, AnOpenDialogTakesAnExistingFile) {
    QFileDialog dialog;
    SetUpFileDialog(dialog, request, false);
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
}

TEST_F(FileDialogSetUpTest, TheFilterIndexCountsFromOneAndOutOfRangeKeepsTheFirst) {
    // With two filters 1 and 2 are valid; 0 and 3 lie just outside either end and must leave the
    // first one selected.
    const std::pair<int, const char*> cases[] = {
        {1, "Custom Keyboard Definition Files"},
        {2, "Everything"},
        {0, "Custom Keyboard Definition Files"},
        {3, "Custom Keyboard Definition Files"},
    };
    for (const auto& [index, shown] : cases) {
        request.filterIndex = index;
        // A new dialog for each index, so that the choice of the round before cannot be taken for
        // the fallback: after 2 picks "Everything", 0 must still show the first filter.
        QFileDialog dialog;
        SetUpFileDialog(dialog, request, false);
        EXPECT_EQ(dialog.selectedNameFilter().toStdString(), shown) << index;
    }
}

TEST_F(FileDialogSetUpTest, FiltersThatShowTheirPatternKeepTheirDetails) {
    // The description already ends in its pattern, so nothing is added. Hiding the details here
    // would take away text that the request itself supplied.
    request.filters = {{"Keypad USER Files (*.hex)", "*.hex"}};
    QFileDialog dialog;
    SetUpFileDialog(dialog, request, false);
    EXPECT_EQ(dialog.nameFilters(), QStringList{QStringLiteral("Keypad USER Files (*.hex)")});
    EXPECT_FALSE(dialog.testOption(QFileDialog::HideNameFilterDetails));
}

} // namespace
} // namespace tarvo
