/*
 * Runs the editor's command line on files in a temporary folder and checks the exit status, both
 * output streams and the files left behind. The fixture's Run calls RunEditorCommandLine directly,
 * with string streams and a documents folder of its own, while the EditorProgramTest cases at the
 * end start the built program through RunProgram to cover its process status and real streams.
 * Golden files give the expected bytes, and commands work on copies of them. The failure tests
 * also look for files and folders that a refused command must not leave.
 */
#include "editor/files/EditorCli.h"
#include "editor/files/UserDataImage.h"
#include "tests/editor/files/FileIOFixture.h"
#include "tests/support/TestSystem.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves it to the program to declare environ; RunProgram copies it for the child.
extern char** environ;

namespace tarvo {
namespace {

using test::readBytes;
using test::writeBytes;
using Args = std::vector<std::string>;

// The documents folder is named here but not created, so a test can tell whether a command made
// it.
class EditorCliTest : public ::testing::Test {
  protected:
    // Clears both streams first, so out and err hold the text of the latest command alone.
    int Run(const Args& arguments) {
        out.str("");
        err.str("");
        return RunEditorCommandLine(arguments, documents, out, err);
    }

    // Gives the test a copy it may overwrite, stretch or lock, since the golden file itself must
    // stay as it is.
    std::string Copy(const std::string& golden, const std::string& name) const {
        const std::string path = temp.file(name);
        writeBytes(path, readBytes(test::GoldenPath(golden)));
        return path;
    }

    // The order matters: documents and settings are initialised from the members above them, and
    // members are destroyed in reverse, so the temporary folder goes last.
    test::TempFolder temp;
    std::string documents = temp.path() + "/Documents";
    SettingsFolder settings{documents};
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(EditorCliTest, ExportWritesTheImageBesideTheDefinition) {
    const std::string definition = Copy("ab200-24keys.ckd", "pad.ckd");
    ASSERT_TRUE(settings.create().ok());
    // The settings file has a port but no delay, so the export must add DownloadDelay=10 and keep
    // the port line. The folder has to exist before the file can be put there.
    writeBytes(settings.loaderSettingsFile(), "[Com Port Configuration]\r\nComPort=3\r\n");

    EXPECT_EQ(Run({"--export", definition}), kCliSuccess) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(readBytes(temp.file("pad.hex")), readBytes(test::GoldenPath("ab200-24keys.hex")));
    EXPECT_EQ(readBytes(definition), readBytes(test::GoldenPath("ab200-24keys.ckd")));
    EXPECT_EQ(readBytes(settings.loaderSettingsFile()),
              "[Com Port Configuration]\r\nComPort=3\r\nDownloadDelay=10\r\n");
}

// The delay goes only into a loader settings file that is already there; export does not start
// one.
TEST_F(EditorCliTest, ExportCreatesTheSettingsFolderButNoSettingsFile) {
    const std::string definition = Copy("ab200-24keys.ckd", "pad.ckd");
    EXPECT_EQ(Run({"--export", definition}), kCliSuccess) << err.str();
    EXPECT_TRUE(std::filesystem::is_directory(settings.path()));
    EXPECT_FALSE(std::filesystem::exists(settings.loaderSettingsFile()));
}

TEST_F(EditorCliTest, ExportNotesTheLevelKeysAndTheLayout) {
    const std::string definition = temp.file("keys.ckd");
    // Of the toggle keys 2, 7 and 11 the first and last reach the image, and the shift key 40
    // appears as hex 28. Key 40 lies outside a 24-key layout, so the stored count of 48 matters
    // here.
    writeBytes(definition, "[GLOBAL_PARAMETERS]\r\nNumber_Of_Keys=48\r\n"
                           "[KEY2]\r\nKeyType=2\r\n[KEY7]\r\nKeyType=2\r\n[KEY11]\r\nKeyType=2\r\n"
                           "[KEY40]\r\nKeyType=1\r\n");
    EXPECT_EQ(Run({"--export", definition}), kCliSuccess) << err.str();
    const std::string hex = readBytes(temp.file("keys.hex"));
    // The image is 412 bytes of six characters each, quotes and line end included; the slots begin
    // after five of them.
    EXPECT_EQ(hex.size(), 412u * 6u);
    EXPECT_EQ(hex.substr(5 * 6, 4 * 6), "\"02\"\r\n\"0B\"\r\n\"28\"\r\n\"80\"\r\n");
}

TEST_F(EditorCliTest, ExportFailuresNameTheFileAndWriteNothing) {
    const std::string bad = temp.file("bad.ckd");
    writeBytes(bad, "[GLOBAL_PARAMETERS]\r\n[KEYX]\r\n");
    const std::string locked = Copy("ab200-24keys.ckd", "locked.ckd");
    writeBytes(temp.file("locked.hex"), "old");
    ::chmod(temp.file("locked.hex").c_str(), 0444);

    struct Case {
        std::string definition;
        std::string message;
        bool readFails;
    };
    // The read failures come first because all cases share one documents folder: the check that it
    // is missing must run before a command gets as far as writing.
    const Case cases[] = {
        {temp.file("missing.ckd"), temp.file("missing.ckd") + ": no such file", true},
        {bad, bad + ": [KEYX] is not a key section", true},
        {locked, "Unable to write to " + temp.file("locked.hex"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run({"--export", c.definition}), kCliFailure) << c.definition;
        const std::string line = err.str();
        // rfind with position 0 tests for a prefix, which leaves room for a reason after the file
        // name. Counting one newline makes sure the message stays a single line.
        EXPECT_EQ(line.rfind("KeywrightTarvo: " + c.message, 0), 0u) << line;
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
        if (c.readFails) {
            EXPECT_FALSE(std::filesystem::exists(documents)) << "a failed read leaves no folders";
        }
    }
    EXPECT_FALSE(std::filesystem::exists(temp.file("missing.hex")));
    EXPECT_FALSE(std::filesystem::exists(temp.file("bad.hex")));
    EXPECT_EQ(readBytes(temp.file("locked.hex")), "old");
}

TEST_F(EditorCliTest, ConvertSavesAsTheWindowWould) {
    const std::string input = Copy("ab200-24keys.ckd", "in.ckd");
    const std::string output = temp.file("out.ckd");
    // An existing output keeps the sections the conversion does not write.
    writeBytes(output, "[KEY30]\r\nLevel_1_Codes=71\r\n");

    EXPECT_EQ(Run({"--convert", input, output}), kCliSuccess) << err.str();
    // The new sections follow the one already there.
    const std::string golden = readBytes(test::GoldenPath("ab200-24keys.ckd"));
    // The golden text follows whole behind the old section, as key 30 is outside the 24 keys being
    // written.
    EXPECT_EQ(readBytes(output), "[KEY30]\r\nLevel_1_Codes=71\r\n" + golden);
    EXPECT_EQ(readBytes(temp.file("out.hex")), readBytes(test::GoldenPath("ab200-24keys.hex")));
    // The image goes beside the output, not beside the input.
    EXPECT_FALSE(std::filesystem::exists(temp.file("in.hex")));

    // Converting into a fresh file gives the input's bytes.
    EXPECT_EQ(Run({"--convert", input, temp.file("fresh.ckd")}), kCliSuccess) << err.str();
    EXPECT_EQ(readBytes(temp.file("fresh.ckd")), golden);
}

// A refused definition must stop the image as well, or an image would stand beside a definition it
// does not match.
TEST_F(EditorCliTest, ConvertWritesNoImageAfterAFailedDefinitionWrite) {
    const std::string input = Copy("ab200-24keys.ckd", "in.ckd");
    const std::string output = temp.file("out.ckd");
    writeBytes(output, "old");
    ::chmod(output.c_str(), 0444);

    EXPECT_EQ(Run({"--convert", input, output}), kCliFailure);
    EXPECT_EQ(err.str().rfind("KeywrightTarvo: Unable to write to " + output, 0), 0u) << err.str();
    EXPECT_EQ(readBytes(output), "old");
    EXPECT_FALSE(std::filesystem::exists(temp.file("out.hex")));
}

TEST_F(EditorCliTest, WhatIsNoDefinitionIsRefusedAndNothingIsWritten) {
    const std::string pipe = temp.file("pipe.ckd");
    // Opening a pipe for reading normally waits until a writer turns up, and none does here, so
    // the command must refuse it before such an open.
    ASSERT_EQ(tarvo::test::MakeNamedPipe(pipe), 0);
    const std::string picture = temp.file("picture.ckd");
    // The length is given because the text holds NUL bytes, which would end a plain C string after
    // 8 characters. CR and LF at offsets 4 and 5 pass as text, so the byte to be named is 0x1A at
    // offset 6.
    writeBytes(picture, std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    const std::string huge = Copy("ab200-24keys.ckd", "huge.ckd");
    // Stretches the copy to 100,000,000 bytes without writing them, well past the limit of 16 *
    // 1024 * 1024 = 16777216.
    ASSERT_EQ(::truncate(huge.c_str(), 100 * 1000 * 1000), 0);
    const std::string notes = temp.file("notes.ckd");
    writeBytes(notes, "Pad for the front desk.\nKey 1: greeting; key 2: signature.\n");
    const std::string noSection = "it is not a definition file (it has no [section] line)";
    struct Case {
        std::string input;
        std::string why;
    } cases[] = {
        {"/dev/zero", "it is not a regular file"},
        {pipe, "it is not a regular file"},
        {picture, "it is not a definition file (it holds the control byte 0x1A at offset 6)"},
        {huge, "it is larger than 16777216 bytes"},
        {notes, noSection},
#ifdef __linux__
        // The system shows it with no size, yet it has text when read.
        {"/proc/self/status", noSection},
#endif
    };
    for (const Case& c : cases) {
        // The four commands must give the same message, so a check made in only some of them would
        // fail here.
        for (const Args& arguments :
             {Args{"--export", c.input}, Args{"--convert", c.input, temp.file("out.ckd")},
              Args{"--list", c.input}, Args{"--labels", c.input, temp.file("out.pdf")}}) {
            SCOPED_TRACE(arguments[0]);
            EXPECT_EQ(Run(arguments), kCliFailure) << c.input;
            EXPECT_EQ(err.str(), "KeywrightTarvo: Unable to read " + c.input + ": " + c.why + "\n");
        }
    }
    EXPECT_EQ(readBytes(picture), std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    // These are the names the commands would have used: the outputs they were given, and the image
    // beside each definition.
    for (const char* name :
         {"out.ckd", "out.hex", "out.pdf", "pipe.hex", "picture.hex", "huge.hex", "notes.hex"})
        EXPECT_FALSE(std::filesystem::exists(temp.file(name))) << name;
    EXPECT_FALSE(std::filesystem::exists(documents)) << "a failed read leaves no folders";
}

TEST_F(EditorCliTest, OutputsThatAreNoFilesAreNotWritten) {
    const std::string input = Copy("ab200-24keys.ckd", "in.ckd");
    const std::string definition = Copy("ab200-24keys.ckd", "pad.ckd");
    // Export derives pad.hex from pad.ckd, so this pipe stands exactly where the image would go.
    const std::string pipeHex = temp.file("pad.hex");
    ASSERT_EQ(tarvo::test::MakeNamedPipe(pipeHex), 0);
    const std::string pipeOut = temp.file("out.ckd");
    ASSERT_EQ(tarvo::test::MakeNamedPipe(pipeOut), 0);
    const std::string picture = temp.file("picture.ckd");
    // A save keeps the other sections of an existing output, so an output that is no definition is
    // refused rather than overwritten.
    writeBytes(picture, std::string("\x89PNG\r\n\x1A\n", 8));
    struct Case {
        Args arguments;
        std::string message;
    } cases[] = {
        {{"--export", definition}, "Unable to write to " + pipeHex + ": it is not a regular file"},
        {{"--convert", input, "/dev/null"},
         "Unable to write to /dev/null: it is not a regular file; it is left as it is"},
        {{"--convert", input, pipeOut},
         "Unable to write to " + pipeOut + ": it is not a regular file; it is left as it is"},
        {{"--convert", input, picture},
         "Unable to write to " + picture +
             ": it is not a definition file (it holds the control byte 0x1A at offset 6); it is "
             "left as it is"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.arguments), kCliFailure) << c.message;
        EXPECT_EQ(err.str(), "KeywrightTarvo: " + c.message + "\n");
    }
    struct stat info {};
    // A write that swaps in a new file under the same name would show here as a regular file
    // instead of a pipe.
    ASSERT_EQ(::stat(pipeHex.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    ASSERT_EQ(::stat(pipeOut.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(readBytes(picture), std::string("\x89PNG\r\n\x1A\n", 8));
    EXPECT_FALSE(std::filesystem::exists(temp.file("picture.hex")));
}

TEST_F(EditorCliTest, AFileThatMixesEncodingsIsConvertedWithAWarning) {
    const std::string input = temp.file("mixed.ckd");
    writeBytes(input, "[KEY0]\r\nLevel_1_Name=Gr\xC3\xBC\xC3\x9F\x65\r\nLevel_2_Name=\xE9\r\n");
    EXPECT_EQ(Run({"--convert", input, temp.file("out.ckd")}), kCliSuccess) << err.str();
    EXPECT_EQ(err.str().rfind("KeywrightTarvo: warning: mixed.ckd mixes UTF-8 text", 0), 0u)
        << err.str();
    EXPECT_NE(err.str().find("(line 3 is not UTF-8)"), std::string::npos) << err.str();
    EXPECT_TRUE(std::filesystem::exists(temp.file("out.hex")));
}

TEST_F(EditorCliTest, AnEmptyFileIsAnEmptyDefinition) {
    const std::string golden = readBytes(test::GoldenPath("new-48keys.hex"));
    // Blank lines count as empty too, whereas text without a section line is refused. Both inputs
    // yield the 48-key image of a new definition, and the second round overwrites the files of the
    // first.
    for (const std::string bytes : {"", "\r\n\r\n \t\n"}) {
        const std::string definition = temp.file("empty.ckd");
        writeBytes(definition, bytes);
        EXPECT_EQ(Run({"--export", definition}), kCliSuccess) << err.str();
        EXPECT_EQ(err.str(), "");
        EXPECT_EQ(readBytes(temp.file("empty.hex")), golden);
        EXPECT_EQ(Run({"--list", definition}), kCliSuccess) << err.str();
        EXPECT_EQ(out.str().rfind("Keys: 48\n", 0), 0u) << out.str();
    }
}

TEST_F(EditorCliTest, ASectionLineWithoutItsBracketIsAWarningOnEveryCommand) {
    const std::string input = temp.file("pad.ckd");
    // The broken line is the fifth: two lines for the global section, two for key 0, then [KEY1.
    // The warning must be the whole error text of each command, with success as the status.
    writeBytes(input, "[GLOBAL_PARAMETERS]\r\nNumber_Of_Keys=24\r\n[KEY0]\r\nLevel_1_Codes=61\r\n"
                      "[KEY1\r\nLevel_1_Codes=62\r\n");
    const std::string warning =
        "KeywrightTarvo: warning: pad.ckd: line 5 ([KEY1) has no closing ']': it opens no "
        "section, and the lines under it are not read as a section of their own.\n";
    for (const Args& arguments :
         {Args{"--export", input}, Args{"--convert", input, temp.file("out.ckd")},
          Args{"--list", input}}) {
        SCOPED_TRACE(arguments[0]);
        EXPECT_EQ(Run(arguments), kCliSuccess) << err.str();
        EXPECT_EQ(err.str(), warning);
    }
}

TEST_F(EditorCliTest, ExportNamesTheImageItWroteThenItsWarnings) {
    const std::string definition = Copy("ab200-24keys.ckd", "pad.ckd");
    const std::string hex = temp.file("pad.hex");
    ASSERT_TRUE(settings.create().ok());
    // What stands where the loader settings file should be.
    const std::string ini = settings.loaderSettingsFile();
    // A folder and a pipe both occupy the name yet cannot be read as settings, and the pipe must
    // not make the command wait.
    const std::function<void()> unreadable[] = {
        [&] { std::filesystem::create_directory(ini); },
        [&] { ASSERT_EQ(tarvo::test::MakeNamedPipe(ini), 0); },
    };
    const std::string warning = "KeywrightTarvo: warning: Unable to read " + ini + ": ";
    for (const auto& make : unreadable) {
        // What the previous round put here has to go before the next is made, and the old image
        // too, so that finding one proves this round wrote it.
        std::filesystem::remove_all(ini);
        std::filesystem::remove(hex);
        make();
        EXPECT_EQ(Run({"--export", definition}), kCliSuccess) << err.str();
        // Unreadable settings cost a warning, not the export: the image is complete and the status
        // is success. The name of the written file goes to standard output, the warning to
        // standard error.
        EXPECT_EQ(out.str(), "Wrote " + hex + "\n");
        const std::string exported = err.str();
        EXPECT_EQ(exported.rfind(warning, 0), 0u) << exported;
        EXPECT_EQ(std::count(exported.begin(), exported.end(), '\n'), 1) << exported;
        EXPECT_EQ(readBytes(hex), readBytes(test::GoldenPath("ab200-24keys.hex")));

        EXPECT_EQ(Run({"--convert", definition, temp.file("out.ckd")}), kCliSuccess) << err.str();
        EXPECT_EQ(out.str(),
                  "Wrote " + temp.file("out.ckd") + "\nWrote " + temp.file("out.hex") + "\n");
        // Convert must give the very same warning once, though it writes two files.
        EXPECT_EQ(err.str(), exported);
    }
}

TEST_F(EditorCliTest, WritesThroughTheUsersOwnLinksAndNamesTheFilesWritten) {
    const std::string input = Copy("ab200-24keys.ckd", "in.ckd");
    ASSERT_EQ(::mkdir(temp.file("real").c_str(), 0700), 0);
    // Link targets are relative to the link's own folder, and neither target exists yet, so the
    // save has to create the files behind the links. The image target has another base name,
    // image.hex, which shows that the image path comes from the link name pad.ckd and not from
    // real/pad.ckd.
    std::filesystem::create_symlink("real/pad.ckd", temp.file("pad.ckd"));
    std::filesystem::create_symlink("real/image.hex", temp.file("pad.hex"));

    EXPECT_EQ(Run({"--convert", input, temp.file("pad.ckd")}), kCliSuccess) << err.str();
    EXPECT_EQ(out.str(), "Wrote " + temp.file("real/pad.ckd") + "\nWrote " +
                             temp.file("real/image.hex") + "\n");
    EXPECT_EQ(readBytes(temp.file("real/image.hex")),
              readBytes(test::GoldenPath("ab200-24keys.hex")));
    // Renaming a new file over the given path would have replaced the link.
    EXPECT_TRUE(std::filesystem::is_symlink(temp.file("pad.ckd")));

    EXPECT_EQ(Run({"--export", temp.file("pad.ckd")}), kCliSuccess) << err.str();
    // Export reads through the link as well, and reports the file really written instead of the
    // link.
    EXPECT_EQ(out.str(), "Wrote " + temp.file("real/image.hex") + "\n");
    EXPECT_TRUE(std::filesystem::is_symlink(temp.file("pad.hex")));
}

TEST_F(EditorCliTest, AnotherUsersLinkInASharedFolderRefusesTheWholeCommand) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a link to another user needs root";
    const uid_t other = 61234; // no account has it
    const std::string input = Copy("ab200-24keys.ckd", "in.ckd");
    const std::string home = temp.file("home");
    ASSERT_EQ(::mkdir(home.c_str(), 0700), 0);
    const std::string profile = home + "/.profile";
    const std::string bashrc = home + "/.bashrc";
    writeBytes(profile, "export PATH\n");
    // The [KEY0] line lets this file pass as a definition, so the refusal has to come from the
    // link and not from the contents.
    writeBytes(bashrc, "[KEY0]\nalias ll=ls\n");
    const std::string shared = temp.file("shared");
    ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
    // The mode given to mkdir is cut by the umask, so the sticky, world-writable mode is set
    // separately.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const auto theirLink = [&](const std::string& name, const std::string& to) {
        const std::string link = shared + "/" + name;
        std::filesystem::create_symlink(to, link);
        // lchown changes the owner of the link itself; chown would follow it to the target.
        EXPECT_EQ(::lchown(link.c_str(), other, 0), 0);
        return link;
    };
    // The image's link alone, and the definition's link alone.
    const std::string hexLink = theirLink("def.hex", profile);
    theirLink("rc.ckd", bashrc);
    writeBytes(shared + "/mine.ckd", readBytes(input));
    const std::string why = " is a link of another user in a shared folder (sticky and writable "
                            "by everyone); it is not followed";
    // For def.ckd the definition's own path is free and only its image link is refused, so both
    // outputs must be checked before either is written. The link mine.hex is made while the array
    // is built, which puts all links in place before the first command runs.
    struct Case {
        Args arguments;
        std::string link;
    } cases[] = {
        {{"--convert", input, shared + "/def.ckd"}, hexLink},
        {{"--convert", input, shared + "/rc.ckd"}, shared + "/rc.ckd"},
        {{"--export", shared + "/mine.ckd"}, theirLink("mine.hex", profile)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(Run(c.arguments), kCliFailure);
        EXPECT_EQ(err.str(),
                  "KeywrightTarvo: Unable to write to " + c.link + ": " + c.link + why + "\n");
        EXPECT_EQ(out.str(), "");
    }
    EXPECT_EQ(readBytes(profile), "export PATH\n");
    EXPECT_EQ(readBytes(bashrc), "[KEY0]\nalias ll=ls\n");
    // A followed link could also have left a temporary file beside its target, so the folder's
    // names are checked as well as the contents.
    EXPECT_EQ(test::namesIn(home), (std::vector<std::string>{".bashrc", ".profile"}));
    // Nothing half written: not the definition beside a refused image, no
    // temporary file, no settings folder.
    EXPECT_EQ(test::namesIn(shared),
              (std::vector<std::string>{"def.hex", "mine.ckd", "mine.hex", "rc.ckd"}));
    EXPECT_FALSE(std::filesystem::exists(documents));
}

// A wrong command line: the one thing wrong, where the help is, and nothing
// done.
TEST_F(EditorCliTest, UsageErrorsNameTheProblemInTwoLines) {
    // The named files do not exist, so a usage status rather than a failure shows that the
    // arguments are counted before a file is opened.
    const struct {
        Args arguments;
        std::string problem;
    } cases[] = {
        {{}, "no command given"},
        {{"--export"}, "--export needs one definition file"},
        {{"--export", "a.ckd", "b.ckd"}, "--export needs one definition file"},
        {{"--convert", "a.ckd"}, "--convert needs an input and an output file"},
        {{"--convert", "a.ckd", "b.ckd", "c.ckd"}, "--convert needs an input and an output file"},
        {{"--list"}, "--list needs one definition file"},
        {{"--list", "a.ckd", "b.ckd"}, "--list needs one definition file"},
        {{"--frobnicate", "a.ckd"}, "unknown command '--frobnicate'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.arguments), kCliUsageError) << c.problem;
        EXPECT_EQ(err.str(), "KeywrightTarvo: " + c.problem +
                                 "\nTry 'KeywrightTarvo --help' for more information.\n");
        EXPECT_EQ(out.str(), "");
        EXPECT_FALSE(std::filesystem::exists(documents)) << "nothing done";
    }
}

// Only a path with nothing behind it is "no such file"; every other reason is
// the system's own, for each command.
TEST_F(EditorCliTest, ReadFailuresGiveTheTrueReason) {
    const std::string loop = temp.file("loop.ckd");
    // A link to itself cannot be resolved, and the system reports that as too many levels of
    // links.
    std::filesystem::create_symlink(loop, loop);
    const std::string folder = temp.file("folder.ckd");
    std::filesystem::create_directory(folder);
    const std::string locked = temp.file("locked");
    std::filesystem::create_directory(locked);
    // The file goes in before the folder loses its permissions, which are given back after the
    // loop so that the temporary folder can be cleared.
    writeBytes(locked + "/pad.ckd", readBytes(test::GoldenPath("ab200-24keys.ckd")));
    ::chmod(locked.c_str(), 0);
    const std::string unreadable = Copy("ab200-24keys.ckd", "unreadable.ckd");
    ::chmod(unreadable.c_str(), 0);
    // A path below a plain file fails with another system error than a missing name (ENOTDIR, not
    // ENOENT), yet it counts as no such file, because nothing can be there.
    const std::string inFile = Copy("ab200-24keys.ckd", "plain.ckd") + "/pad.ckd";

    struct Case {
        const char* name;
        std::string input;
        std::string message;
        bool needsPermissions;
    };
    const Case cases[] = {
        {"missing", temp.file("missing.ckd"), temp.file("missing.ckd") + ": no such file", false},
        {"below a file", inFile, inFile + ": no such file", false},
        {"link loop", loop, "Unable to read " + loop + ": Too many levels of symbolic links",
         false},
        {"folder", folder, "Unable to read " + folder + ": Is a directory", false},
        {"folder not searchable", locked + "/pad.ckd",
         "Unable to read " + locked + "/pad.ckd: Permission denied", true},
        {"file not readable", unreadable, "Unable to read " + unreadable + ": Permission denied",
         true},
    };
    for (const Case& c : cases) {
        // Permission bits do not hold back a user such as root, so these two cases would not fail
        // there.
        if (c.needsPermissions && test::PermissionsDoNotBind())
            continue;
        for (const Args& arguments :
             {Args{"--export", c.input}, Args{"--convert", c.input, temp.file("out.ckd")},
              Args{"--list", c.input}, Args{"--labels", c.input, temp.file("out.pdf")}}) {
            SCOPED_TRACE(std::string(c.name) + " " + arguments[0]);
            EXPECT_EQ(Run(arguments), kCliFailure);
            EXPECT_EQ(err.str(), "KeywrightTarvo: " + c.message + "\n");
            EXPECT_EQ(out.str(), "");
        }
    }
    ::chmod(locked.c_str(), 0755);
    EXPECT_FALSE(std::filesystem::exists(temp.file("out.ckd")));
    EXPECT_FALSE(std::filesystem::exists(temp.file("out.pdf")));
    EXPECT_FALSE(std::filesystem::exists(documents)) << "a failed read leaves no folders";
}

// Names from the command line reach the terminal with their control characters
// escaped, in failures and in the "Wrote" lines alike.
TEST_F(EditorCliTest, ControlCharactersInNamesAreShownEscaped) {
    const std::string input = Copy("ab200-24keys.ckd", "in.ckd");
    // Printed raw, these sequences would set a terminal's title, clear its screen and return the
    // cursor to the start of the line. In the shown form ESC becomes the four characters \x1B and
    // CR becomes \r.
    const std::string raw = "\x1B]0;x\x07\x1B[2J\r";
    const std::string shown = "\\x1B]0;x\\x07\\x1B[2J\\r";

    EXPECT_EQ(Run({"--export", temp.file("gone" + raw + ".ckd")}), kCliFailure);
    EXPECT_EQ(err.str(),
              "KeywrightTarvo: " + temp.file("gone" + shown + ".ckd") + ": no such file\n");

    EXPECT_EQ(Run({"--convert", input, temp.file("out" + raw + ".ckd")}), kCliSuccess) << err.str();
    EXPECT_EQ(out.str(), "Wrote " + temp.file("out" + shown + ".ckd") + "\nWrote " +
                             temp.file("out" + shown + ".hex") + "\n");
    // The escaping is for display; the file on disk keeps the raw name.
    EXPECT_TRUE(std::filesystem::exists(temp.file("out" + raw + ".hex")));

    // An unknown command is echoed in the message, so it needs the same escaping as a file name.
    EXPECT_EQ(Run({"--frob" + raw}), kCliUsageError);
    EXPECT_EQ(err.str().rfind("KeywrightTarvo: unknown command '--frob" + shown + "'\n", 0), 0u)
        << err.str();
}

// The first argument decides. A bare --convert counts, so its missing files can be reported as a
// usage error, while a definition path followed by --export does not.
TEST(EditorCliCommandTest, RecognisesItsCommands) {
    EXPECT_TRUE(IsEditorCliCommand({"--export", "a.ckd"}));
    EXPECT_TRUE(IsEditorCliCommand({"--convert"}));
    EXPECT_TRUE(IsEditorCliCommand({"--list", "a.ckd"}));
    EXPECT_TRUE(IsEditorCliCommand({"--labels", "a.ckd", "a.pdf"}));
    EXPECT_FALSE(IsEditorCliCommand({}));
    EXPECT_FALSE(IsEditorCliCommand({"--help"}));
    EXPECT_FALSE(IsEditorCliCommand({"pad.ckd", "--export"}));
}

// Runs the built program with HOME pointing into `home`; returns its exit
// status, with its standard error in `errors` and, when asked for, its
// standard output in `output`.
int RunProgram(const Args& arguments, const std::string& home, std::string& errors,
               std::string* output = nullptr) {
    const std::string program = TARVO_BIN_DIR "/KeywrightTarvo";
    std::vector<std::string> argvText{program};
    argvText.insert(argvText.end(), arguments.begin(), arguments.end());
    // posix_spawn takes writable char pointers ended by a null. They point into argvText, so that
    // vector must be complete before the loop and outlive the call.
    std::vector<char*> argv;
    for (std::string& a : argvText)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // HOME is replaced and XDG_CONFIG_HOME dropped, so the child looks for its folders under the
    // test's home and not under that of the person running the tests. The rest of the environment
    // is passed on.
    std::vector<std::string> envText{"HOME=" + home};
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("HOME=", 0) != 0 && entry.rfind("XDG_CONFIG_HOME=", 0) != 0)
            envText.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : envText)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    const std::string errorFile = home + "/stderr.txt";
    const std::string outputFile = output != nullptr ? home + "/stdout.txt" : "/dev/null";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 1 and 2 are redirected in the child alone. O_TRUNC empties the file each time,
    // so a second run in the same home does not show the first run's text.
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns an error number, and there is then no child to wait for. The actions are
    // released before this return, so neither path leaks them.
    if (spawned != 0)
        return -1;
    int status = 0;
    // WEXITSTATUS has a meaning only after a normal exit, so a child ended by a signal gives -1,
    // which no exit status can equal. The caller's errors and output are then left untouched.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    // Read after the wait, when the child has finished writing.
    errors = readBytes(errorFile);
    if (output != nullptr)
        *output = readBytes(outputFile);
    return WEXITSTATUS(status);
}

TEST(EditorProgramTest, ExportsFromTheCommandLine) {
    test::TempFolder home;
    const std::string definition = home.file("pad.ckd");
    writeBytes(definition, readBytes(test::GoldenPath("ab200-24keys.ckd")));
    // This must be the folder the program works out from HOME, so that the file put here is the
    // one it updates.
    const SettingsFolder settings(home.path() + "/Documents");
    ASSERT_TRUE(settings.create().ok());
    writeBytes(settings.loaderSettingsFile(), "[Com Port Configuration]\r\nComPort=3\r\n");

    std::string errors;
    EXPECT_EQ(RunProgram({"--export", definition}, home.path(), errors), 0) << errors;
    EXPECT_EQ(readBytes(home.file("pad.hex")), readBytes(test::GoldenPath("ab200-24keys.hex")));
    EXPECT_EQ(readBytes(settings.loaderSettingsFile()),
              "[Com Port Configuration]\r\nComPort=3\r\nDownloadDelay=10\r\n");

    EXPECT_EQ(RunProgram({"--export", home.file("none.ckd")}, home.path(), errors), 1);
    EXPECT_EQ(errors, "KeywrightTarvo: " + home.file("none.ckd") + ": no such file\n");
    // A device that never ends is refused before a byte is read.
    EXPECT_EQ(RunProgram({"--export", "/dev/zero"}, home.path(), errors), 1);
    EXPECT_EQ(errors, "KeywrightTarvo: Unable to read /dev/zero: it is not a regular file\n");
    // The outcomes have distinct statuses that a script can tell apart: 0 for success, 1 for a
    // failed read and 2 for a wrong command line.
    EXPECT_EQ(RunProgram({"--export"}, home.path(), errors), 2);
}

TEST(EditorProgramTest, ListsFromTheCommandLine) {
    test::TempFolder home;
    const std::string definition = home.file("pad.ckd");
    writeBytes(definition, readBytes(test::GoldenPath("ab200-24keys.ckd")));

    std::string errors;
    std::string output;
    EXPECT_EQ(RunProgram({"--list", definition}, home.path(), errors, &output), 0) << errors;
    EXPECT_EQ(errors, "");
    EXPECT_EQ(output.rfind("Keys: 24\nKey rollover: 2\n", 0), 0u) << output;
    // The listing counts keys and levels from 1, so the model's key 0, level 0 appears as key 1,
    // level 1. Its three codes take 5 bytes, and 0x1032 is shown as Dly 200.
    EXPECT_NE(output.find("\nKey 1, level 1: type Normal, auto-repeat on, 5 of 100 bytes, name "
                          "\"\", macro \"a\" \"b\" \"Dly 200\"\n"),
              std::string::npos)
        << output;
    EXPECT_EQ(readBytes(definition), readBytes(test::GoldenPath("ab200-24keys.ckd")));
    // Listing only reads: no image appears, and the definition keeps its bytes.
    EXPECT_FALSE(std::filesystem::exists(home.file("pad.hex")));

    EXPECT_EQ(RunProgram({"--list", "/dev/zero"}, home.path(), errors, &output), 1);
    EXPECT_EQ(errors, "KeywrightTarvo: Unable to read /dev/zero: it is not a regular file\n");
    // A refused listing prints nothing on standard output, so a caller cannot take part of one for
    // the whole.
    EXPECT_EQ(output, "");
    EXPECT_EQ(RunProgram({"--list"}, home.path(), errors), 2);
}

} // namespace
} // namespace tarvo
