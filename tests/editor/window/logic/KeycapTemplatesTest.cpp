/*
 * Checks how keycap label templates are found and how they are copied into the user's own keycap
 * folder. The search takes the first candidate folder that holds at least one template file. The
 * copy must not overwrite or add to what the user already has, and it counts as a success when
 * there is nothing to do. Most tests build a temporary tree with the Folders fixture, change it
 * into the situation wanted, run the copy and then look at the files on disk.
 */
#include "editor/window/logic/KeycapTemplates.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace tarvo {
namespace {

namespace fs = std::filesystem;

// The content carries the file's name, so a template copied under the wrong name is noticed.
std::string Shipped(std::string_view name) {
    return "shipped " + std::string(name);
}

// A program folder "bin" with the templates beside it, and a user's keycap
// folder.
struct Folders {
    // The paths are set by the member initializers before this body runs; here the folders are
    // made and every template is written.
    Folders() {
        fs::create_directories(bin + "/Keycap_Labels");
        fs::create_directories(keycaps);
        for (std::string_view name : kKeycapTemplateFiles)
            test::writeBytes(templates + "/" + std::string(name), Shipped(name));
    }
    std::string in(std::string_view name) const { return keycaps + "/" + std::string(name); }

    // Must stay the first member: the paths below are built from it, and members are initialized
    // in the order of their declaration.
    test::TempFolder root;
    std::string bin = root.file("bin");
    std::string templates = bin + "/Keycap_Labels";
    std::string keycaps = root.file("Documents/Keycap_Labels");
};

TEST(KeycapTemplates, BesideTheProgramThenInstalled) {
    EXPECT_EQ(
        KeycapTemplateFolderCandidates("/usr/bin"),
        (std::vector<std::string>{"/usr/bin/Keycap_Labels", "/usr/share/tarvo/Keycap_Labels"}));

    test::TempFolder root;
    const std::string bin = root.file("bin");
    const std::string installed = root.file("share/tarvo/Keycap_Labels");
    fs::create_directories(bin + "/Keycap_Labels");
    EXPECT_FALSE(FindKeycapTemplateFolder(bin)) << "an empty folder holds no templates";

    // A folder under a template's name is no template.
    fs::create_directories(installed + "/Keycap Labels 24 keys.pdf");
    EXPECT_FALSE(FindKeycapTemplateFolder(bin));
    // A single template file is enough for a folder to be chosen; the folder standing under
    // another template's name does no harm.
    test::writeBytes(installed + "/Keycap Labels 48 keys.svg", "<svg/>");
    EXPECT_EQ(FindKeycapTemplateFolder(bin), installed);

    // Now both folders hold a template, and the one beside the program comes first.
    test::writeBytes(bin + "/Keycap_Labels/Keycap Labels 24 keys.svg", "<svg/>");
    EXPECT_EQ(FindKeycapTemplateFolder(bin), bin + "/Keycap_Labels");
}

// What the user's keycap folder holds before the copy, and what it holds
// after: the shipped templates where nothing stood in their way, and the
// user's own entries untouched.
TEST(KeycapTemplates, CopiedOnlyIntoAFolderWithoutThem) {
    struct Case {
        const char* name;
        // This and check may be left empty, so the loop tests them before calling; calling an
        // empty std::function throws.
        std::function<void(const Folders&)> prepare;
        // The templates expected as shipped afterwards.
        std::vector<std::string_view> copied;
        std::function<void(const Folders&)> check;
    };
    // The rows rely on this order of the list: PDF before SVG, 24 keys before 48.
    const std::string_view pdf24 = kKeycapTemplateFiles[0];
    const std::string_view svg24 = kKeycapTemplateFiles[1];
    const std::string_view pdf48 = kKeycapTemplateFiles[2];
    const std::string_view svg48 = kKeycapTemplateFiles[3];
    // A regular file under any template's name means the user has the templates already, so none
    // is copied. A folder or a link under such a name blocks only that one template, and the other
    // three still arrive.
    const std::vector<Case> cases = {
        {"empty folder", {}, {pdf24, svg24, pdf48, svg48}, {}},
        {"other documents of the user's",
         [](const Folders& f) { test::writeBytes(f.in("my caps.pdf"), "mine"); },
         {pdf24, svg24, pdf48, svg48},
         [](const Folders& f) { EXPECT_EQ(test::readBytes(f.in("my caps.pdf")), "mine"); }},
        {"one of them, edited by the user",
         [](const Folders& f) { test::writeBytes(f.in("Keycap Labels 48 keys.svg"), "edited"); },
         {},
         [](const Folders& f) {
             EXPECT_EQ(test::readBytes(f.in("Keycap Labels 48 keys.svg")), "edited");
             // The edited file must also be the only entry, which shows that the three other
             // templates were not added beside it.
             EXPECT_EQ(test::namesIn(f.keycaps),
                       std::vector<std::string>{"Keycap Labels 48 keys.svg"});
         }},
        {"a folder under a template's name",
         [](const Folders& f) { fs::create_directories(f.in("Keycap Labels 24 keys.pdf")); },
         {svg24, pdf48, svg48},
         [](const Folders& f) {
             EXPECT_TRUE(fs::is_directory(f.in("Keycap Labels 24 keys.pdf")));
         }},
#ifndef _WIN32
        {"a link to a file elsewhere in the way",
         [](const Folders& f) {
             test::writeBytes(f.root.file("elsewhere.pdf"), "elsewhere");
             fs::create_symlink(f.root.file("elsewhere.pdf"), f.in("Keycap Labels 24 keys.pdf"));
         },
         {svg24, pdf48, svg48},
         [](const Folders& f) {
             EXPECT_TRUE(fs::is_symlink(f.in("Keycap Labels 24 keys.pdf")));
             // Writing through the link would have replaced this content.
             EXPECT_EQ(test::readBytes(f.root.file("elsewhere.pdf")), "elsewhere");
         }},
        {"a link that leads nowhere in the way",
         [](const Folders& f) {
             // exists() follows links and reports false for this one, though the name is taken.
             // Opening it for writing would create the target, which is why the check looks for
             // nothing.svg.
             fs::create_symlink(f.root.file("nothing.svg"), f.in("Keycap Labels 48 keys.svg"));
         },
         {pdf24, svg24, pdf48},
         [](const Folders& f) {
             EXPECT_TRUE(fs::is_symlink(f.in("Keycap Labels 48 keys.svg")));
             EXPECT_FALSE(fs::exists(f.root.file("nothing.svg")));
         }},
#endif
        {"only some templates shipped",
         [](const Folders& f) {
             // A template that was not shipped is passed over without an error.
             fs::remove(f.templates + "/Keycap Labels 24 keys.svg");
             fs::remove(f.templates + "/Keycap Labels 48 keys.svg");
         },
         {pdf24, pdf48},
         [](const Folders& f) { EXPECT_FALSE(fs::exists(f.in("Keycap Labels 24 keys.svg"))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh tree, so nothing copied or prepared for one row reaches the next.
        Folders f;
        if (c.prepare)
            c.prepare(f);
        const Result result = CopyKeycapTemplates(f.templates, f.keycaps);
        // Success is expected in every row, also where a template was held back because its name
        // was taken.
        EXPECT_TRUE(result.ok()) << result.error();
        for (std::string_view name : c.copied) {
            SCOPED_TRACE(std::string(name));
            EXPECT_EQ(test::readBytes(f.in(name)), Shipped(name));
        }
        if (c.check)
            c.check(f);
    }
}

TEST(KeycapTemplates, NothingToCopyOrNowhereToCopyTo) {
    // No templates found: nothing is written and nothing is wrong.
    Folders f;
    test::TempFolder empty;
    EXPECT_TRUE(CopyKeycapTemplates(empty.path(), f.keycaps).ok());
    EXPECT_TRUE(test::namesIn(f.keycaps).empty());

    // Start-up reports a keycap folder it could not make; no folder is made here.
    const std::string missing = f.root.file("Documents/none");
    EXPECT_TRUE(CopyKeycapTemplates(f.templates, missing).ok());
    EXPECT_FALSE(fs::exists(missing));
}

TEST(KeycapTemplates, FailuresSayWhichFileAndWhy) {
    // A template that cannot be read.
    {
        Folders f;
        fs::remove(f.templates + "/Keycap Labels 24 keys.svg");
        // The folder takes the template's place, so the name exists but cannot be read as a file.
        // That is an error, unlike a template that is simply absent.
        fs::create_directories(f.templates + "/Keycap Labels 24 keys.svg");
        const Result result = CopyKeycapTemplates(f.templates, f.keycaps);
        ASSERT_FALSE(result.ok());
        EXPECT_NE(result.error().find("Unable to read the keycap template " + f.templates +
                                      "/Keycap Labels 24 keys.svg: "),
                  std::string::npos)
            << result.error();
        // The 24-key PDF comes before the unreadable template in the list and is readable, yet it
        // must not be left behind: a failed read leaves the keycap folder empty.
        EXPECT_TRUE(test::namesIn(f.keycaps).empty());
    }
#ifndef _WIN32
    // A keycap folder the user may not write to (the superuser may).
    if (geteuid() != 0) {
        Folders f;
        // Read and execute still let the folder be listed and its names looked up; only creating
        // files in it fails.
        fs::permissions(f.keycaps, fs::perms::owner_read | fs::perms::owner_exec,
                        fs::perm_options::replace);
        const Result result = CopyKeycapTemplates(f.templates, f.keycaps);
        // Write permission comes back before the checks, because a failing ASSERT leaves the test
        // at once and would skip it.
        fs::permissions(f.keycaps, fs::perms::owner_all, fs::perm_options::replace);
        ASSERT_FALSE(result.ok());
        EXPECT_NE(result.error().find("Unable to write to " + f.in("Keycap Labels 24 keys.pdf")),
                  std::string::npos)
            << result.error();
        EXPECT_TRUE(test::namesIn(f.keycaps).empty());
    }
#endif
}

} // namespace
} // namespace tarvo
