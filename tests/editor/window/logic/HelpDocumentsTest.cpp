/*
 * Checks where help documents are looked for: first in the Help folder beside the program, then in
 * the shared folder of an installation.
 */
#include "editor/window/logic/HelpDocuments.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarvo {
namespace {

namespace fs = std::filesystem;

TEST(HelpDocuments, BesideTheProgramThenInstalled) {
    EXPECT_EQ(HelpDocumentCandidates("/usr/bin", kGettingStartedDocument),
              (std::vector<std::string>{"/usr/bin/Help/Getting Started.pdf",
                                        "/usr/share/tarvo/Help/Getting Started.pdf"}));
}

TEST(HelpDocuments, TheFirstDocumentThatIsThereIsOpened) {
    test::TempFolder root;
    const std::string bin = root.file("bin");
    const std::string beside = bin + "/Help/KeywrightTarvo.pdf";
    const std::string installed = root.file("share/tarvo/Help/KeywrightTarvo.pdf");
    fs::create_directories(bin);

    EXPECT_FALSE(FindHelpDocument(bin, kUserManualDocument));

    // A folder of that name is no document.
    fs::create_directories(installed);
    EXPECT_FALSE(FindHelpDocument(bin, kUserManualDocument));
    // This removes only the innermost folder; its parents stay, so a file of the same name can be
    // written there next.
    fs::remove(installed);

    test::writeBytes(installed, "%PDF");
    EXPECT_EQ(FindHelpDocument(bin, kUserManualDocument), installed);

    fs::create_directories(bin + "/Help");
    test::writeBytes(beside, "%PDF");
    // Both copies exist now, and the one beside the program wins.
    EXPECT_EQ(FindHelpDocument(bin, kUserManualDocument), beside);
    // The search is for one document by name; another document in the same folder does not stand
    // in for it.
    EXPECT_FALSE(FindHelpDocument(bin, kGettingStartedDocument));
}

} // namespace
} // namespace tarvo
