// Definition files that are odd, huge, of another kind, or no files at all, and
// saves that go only half through.
#include "editor/files/DefinitionSource.h"
#include "editor/files/UserDataImage.h"
#include "tests/editor/files/FileIOFixture.h"
#include "tests/support/TestSystem.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvo {
namespace {

using test::Codes;
using test::FileIOTest;
using test::readBytes;
using test::SetMacro;
using test::writeBytes;
using Calls = std::vector<std::string>;

// A definition with one macro on key 0, to tell whether it was read.
const std::string kGood =
    "[GLOBAL_PARAMETERS]\r\nNumber_Of_Keys=48\r\n[KEY0]\r\nLevel_1_Codes=6162\r\n";

// What a refused read must leave alone: the model and the window.
class RefusedReadTest : public FileIOTest {
  protected:
    // Puts a recognisable macro at a position other than key 0, so a read that clears the model or
    // moves the current key shows up.
    RefusedReadTest() { SetMacro(keypad, 3, 1, {'x'}, false, "kept"); }

    void ExpectRefused(const WarnedResult& result, const std::string& message) {
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.error(), message);
        // A refused read may not even touch the caption or the pending flag, so tests that call
        // this must clear entries left by their own earlier steps.
        EXPECT_TRUE(window.calls.empty());
        // The key comes first because the two checks below read whichever macro is current.
        EXPECT_EQ(keypad.Key(), 3);
        EXPECT_EQ(Codes(keypad), std::vector<std::int32_t>{'x'});
        EXPECT_EQ(keypad.GetMacroName(), "kept");
    }
};

TEST_F(RefusedReadTest, BytesNoDefinitionHoldsAreRefused) {
    // Offsets count bytes from 0 and name the first control byte that is not allowed. In the
    // picture, 0x89 and the CR LF pass and 0x1A at offset 6 does not. In the NUL row, kGood is 68
    // bytes long and `Level_1_Name=a` adds 14, which gives offset 82. Tabs and the bytes from 0x80
    // up are accepted as text.
    struct Case {
        const char* name;
        std::string bytes;
        const char* why; // empty: read
    } cases[] = {
        {"a picture", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
         "it holds the control byte 0x1A at offset 6"},
        {"NUL in a definition", kGood + std::string("Level_1_Name=a\0b\r\n", 19),
         "it holds the control byte 0x00 at offset 82"},
        {"UTF-16", std::string("\xFF\xFE[\0K\0", 6), "it holds the control byte 0x00 at offset 3"},
        {"escape", "[KEY0]\r\nLevel_1_Name=\x1B[1m\r\n",
         "it holds the control byte 0x1B at offset 21"},
        {"DEL", "[KEY0]\x7F\r\n", "it holds the control byte 0x7F at offset 6"},
        {"form feed", "[KEY0]\r\n\f", "it holds the control byte 0x0C at offset 8"},
        // Text without a single section line: every definition has one.
        {"prose", "Notes on the pad.\nKey 3 opens the mail.\n", "it has no [section] line"},
        {"keys without a section", "Number_Of_Keys=48\r\nLevel_1_Codes=6162\r\n",
         "it has no [section] line"},
        {"a section never closed", "[KEY0\r\nLevel_1_Codes=6162\r\n", "it has no [section] line"},
        {"a comment after a byte order mark", "\xEF\xBB\xBF; [KEY0]\r\n",
         "it has no [section] line"},
        // What the Windows programs write, and what people write by hand.
        {"Windows-1252, CR LF", kGood + "Level_1_Name=Gr\xFC\xDF\x65 \x80\x9F\r\n", ""},
        {"UTF-8, LF, tabs",
         "[KEY0]\n\tLevel_1_Codes =\t6162\nLevel_1_Name=Gr\xC3\xBC\xC3\x9F\x65\n", ""},
        {"lone CRs", "[KEY0]\rLevel_1_Codes=6162\r", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteFile("odd.ckd", c.bytes);
        window.calls.clear();
        if (std::string(c.why).empty()) {
            // Rows that are read go into a model and window of their own, since the shared ones
            // must keep their state for the refusals that ExpectRefused checks.
            TKeypadClass other;
            test::FakeWindow otherWindow;
            FileIO reader(other, otherWindow, settings);
            const WarnedResult result = reader.LoadDefinitionFile(path);
            EXPECT_TRUE(result.ok()) << result.error();
            other.setKey(0);
            // Codes are pairs of hex digits: 6162 is 0x61 and 0x62, which are 'a' and 'b'.
            EXPECT_EQ(Codes(other), (std::vector<std::int32_t>{'a', 'b'}));
        } else {
            const WarnedResult result = files.LoadDefinitionFile(path);
            ExpectRefused(result, "Unable to read " + path + ": it is not a definition file (" +
                                      c.why + ")");
            EXPECT_EQ(readBytes(path), c.bytes) << "nothing written";
        }
    }
}

TEST_F(FileIOTest, AnEmptyFileIsANewEmptyDefinition) {
    // No bytes at all, only white space, and a byte order mark with a line end all count as empty,
    // although none has the section line that other text needs.
    for (const std::string bytes : {"", "\r\n  \t\n\r", "\xEF\xBB\xBF\r\n"}) {
        SCOPED_TRACE(bytes.size());
        // Gives the load something to clear; with an already empty model the check below would
        // prove nothing.
        SetMacro(keypad, 3, 0, {'x'});
        window.calls.clear();
        const std::string path = WriteFile("empty.ckd", bytes);
        const WarnedResult result = files.LoadDefinitionFile(path);
        EXPECT_TRUE(result.ok()) << result.error();
        EXPECT_EQ(result.warning(), "");
        keypad.setKey(3);
        EXPECT_EQ(Codes(keypad), std::vector<std::int32_t>{});
        // The fixture's window starts with 24 keys, so 48 is the layout of a definition that gives
        // no number of keys.
        EXPECT_EQ(window.calls.back(), "ChangeGuiLayout 48");
    }
}

TEST_F(FileIOTest, ASectionLineWithoutItsBracketIsAWarningNamingItsLine) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string warning;
    } cases[] = {
        {"one", kGood + "[KEY1\r\nLevel_1_Codes=63\r\n",
         "odd.ckd: line 5 ([KEY1) has no closing ']': it opens no section, and the lines under "
         "it are not read as a section of their own."},
        {"several, LF and lone CR line ends", "[KEY0]\n[KEY1\r[KEY2]\r\n  [KEY3 \n[KEY4\n",
         "odd.ckd: line 2 ([KEY1) has no closing ']': it opens no section, and the lines under "
         "it are not read as a section of their own (and 2 more such lines)."},
        {"with text in two encodings", "[KEY0]\r\n[KEY1\r\nLevel_1_Name=\xC3\xBC\xE9\r\n",
         "odd.ckd: line 2 ([KEY1) has no closing ']': it opens no section, and the lines under "
         "it are not read as a section of their own.\nodd.ckd mixes UTF-8 text with text in "
         "another encoding (line 3 is not UTF-8), so it is read as Windows-1252 throughout: "
         "names written in UTF-8 show as other characters, and saving keeps them so."},
        {"a bracket that is no section", "[KEY0]\r\nLevel_1_Name=[draft\r\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WarnedResult result = files.LoadDefinitionFile(WriteFile("odd.ckd", c.bytes));
        // An open bracket is only a warning as long as the file has one proper section line;
        // without any, the load is refused as in the test above.
        EXPECT_TRUE(result.ok()) << result.error();
        EXPECT_EQ(result.warning(), c.warning);
    }
}

TEST_F(RefusedReadTest, OnlyRegularFilesWithinTheBoundAreRead) {
    if (!tarvo::test::NamedPipesWork())
        GTEST_SKIP() << "no named pipes or device files in folders on Windows";
    const std::string pipe = temp.file("pipe.ckd");
    // Opening a pipe that nobody writes to would block, so the kind of file has to be found out
    // before it is opened for reading.
    ASSERT_EQ(tarvo::test::MakeNamedPipe(pipe), 0);
    const std::string huge = WriteFile("huge.ckd", kGood);
    // Grows the file to one byte over the bound. The added bytes are zeros, which would be refused
    // as control bytes too, so the expected message also shows that the size is checked before the
    // content.
    std::filesystem::resize_file(huge, kMaxDefinitionFileBytes + 1);
    struct Case {
        std::string path;
        std::string why;
    } cases[] = {
        {pipe, "it is not a regular file"},
        {tarvo::test::EndlessDevice(), "it is not a regular file"},
        {huge, "it is larger than " + std::to_string(kMaxDefinitionFileBytes) + " bytes"},
    };
    for (const Case& c : cases)
        ExpectRefused(files.LoadDefinitionFile(c.path), "Unable to read " + c.path + ": " + c.why);
}

TEST_F(RefusedReadTest, ABadSectionIsQuotedALineLongAtMost) {
    // A name of two megabytes, of which the message may quote only the first 40 characters: KEY
    // and 37 times x, then three dots.
    const std::string name = "KEY" + std::string(2 * 1024 * 1024, 'x');
    const std::string path = WriteFile("bad.ckd", "[" + name + "]\r\nKeyType=1\r\n");
    ExpectRefused(files.LoadDefinitionFile(path),
                  path + ": [" + name.substr(0, 40) + "...] is not a key section");
    // Characters, not bytes: a name of 40 two-byte characters is quoted whole.
    std::string wide;
    // Makes 40 characters in 80 bytes. A cut that counted bytes would stop after 20 of them.
    for (int i = 0; i < 40; ++i)
        wide += "\xC3\xA9";
    const std::string widePath = WriteFile("wide.ckd", "[" + wide + "]\r\n");
    ExpectRefused(files.LoadDefinitionFile(widePath),
                  widePath + ": [" + wide + "] is not a key section");
    // One character more, 41 in all, is the first length that gets cut.
    EXPECT_EQ(Excerpt(wide + "\xC3\xA9", 40), wide + "...");
}

TEST_F(FileIOTest, KeyTypesBeyondTheLevelKeysAreKept) {
    // The file gives KeyType in full; its low 8 bits are the key's type.
    const std::string path = WriteFile("types.ckd", "[GLOBAL_PARAMETERS]\r\nNumber_Of_Keys=48\r\n"
                                                    "[KEY0]\r\nKeyType=3\r\n"
                                                    "[KEY1]\r\nKeyType=255\r\n"
                                                    "[KEY2]\r\nKeyType=256\r\n"
                                                    "[KEY3]\r\nKeyType=-1\r\n"
                                                    "[KEY4]\r\nKeyType=300\r\n"
                                                    "[KEY5]\r\nKeyType=2\r\n");
    ASSERT_TRUE(files.LoadDefinitionFile(path).ok());
    // The low 8 bits of each value in the file: 256 becomes 0, -1 becomes 255, and 300 becomes 300
    // - 256 = 44.
    const int expected[] = {3, 255, 0, 255, 44, 2};
    for (int key = 0; key < 6; ++key) {
        keypad.setKey(static_cast<std::uint8_t>(key));
        EXPECT_EQ(keypad.Keytype(), expected[key]) << key;
    }
    ASSERT_TRUE(files.SaveDefinitionAndImage(temp.file("out.ckd")).ok());
    const std::string saved = readBytes(temp.file("out.ckd"));
    // The save writes the type the model holds, not the number once read, so -1 comes back as 255
    // and 300 as 44.
    for (const char* line : {"[KEY0]\r\nKeyType=3\r\n", "[KEY1]\r\nKeyType=255\r\n",
                             "[KEY3]\r\nKeyType=255\r\n", "[KEY4]\r\nKeyType=44\r\n"})
        EXPECT_NE(saved.find(line), std::string::npos) << line;
    // Only the real level keys reach the image.
    EXPECT_EQ(files.Slots(), (LevelKeySlots{5, 0x80, 0x80, 0x80}));
}

TEST_F(FileIOTest, AFileThatMixesUtf8WithOtherTextIsReadWithAWarning) {
    // The first name is valid UTF-8, but in the second 0xE9 is followed by a line end, which UTF-8
    // does not allow. One such byte decides the encoding for the whole file.
    const std::string path =
        WriteFile("mixed.ckd", "[KEY0]\r\nLevel_1_Name=Gr\xC3\xBC\xC3\x9F\x65\r\n"
                               "[KEY1]\r\nLevel_1_Name=caf\xE9\r\n");
    const WarnedResult result = files.LoadDefinitionFile(path);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.warning(),
              "mixed.ckd mixes UTF-8 text with text in another encoding (line 4 is not UTF-8), so "
              "it is read as Windows-1252 throughout: names written in UTF-8 show as other "
              "characters, and saving keeps them so.");
    keypad.setKey(1);
    // The model keeps names as UTF-8: the single byte 0xE9 of the file has become the two bytes C3
    // A9.
    EXPECT_EQ(keypad.GetMacroName(), "caf\xC3\xA9");
    // Files of one encoding say nothing.
    for (const char* text : {"[KEY0]\r\nLevel_1_Name=Gr\xC3\xBC\xC3\x9F\x65\r\n",
                             "[KEY0]\r\nLevel_1_Name=caf\xE9\r\n"}) {
        const WarnedResult plain = files.LoadDefinitionFile(WriteFile("plain.ckd", text));
        EXPECT_TRUE(plain.ok());
        EXPECT_EQ(plain.warning(), "") << text;
    }
}

TEST_F(FileIOTest, SavingOverAFileWithLoneCrLineEndsReadsBack) {
    // KEY30 lies beyond the 24 keys of the layout, yet its macro must survive loading and saving.
    const std::string path = WriteFile("cr.ckd", "[GLOBAL_PARAMETERS]\rNumber_Of_Keys=24\r"
                                                 "[KEY0]\rLevel_1_Codes=6162\rLevel_1_Name=ab\r"
                                                 "[KEY30]\rLevel_2_Codes=7a\r");
    ASSERT_TRUE(files.LoadDefinitionFile(path).ok());
    keypad.setKey(1);
    // Key 1 has no section in the file, so the save has to add lines, and these must end in a lone
    // CR like the rest.
    keypad.SetMacroName("new");
    ASSERT_TRUE(files.SaveDefinitionFile(path).ok());
    const std::string saved = readBytes(path);
    EXPECT_EQ(saved.find('\n'), std::string::npos) << "the file's own line ends";

    // Read back into a fresh model, so that what is found can only have come from the saved file.
    TKeypadClass again;
    test::FakeWindow otherWindow;
    FileIO reader(again, otherWindow, settings);
    ASSERT_TRUE(reader.LoadDefinitionFile(path).ok());
    again.setKey(0);
    EXPECT_EQ(Codes(again), (std::vector<std::int32_t>{'a', 'b'}));
    EXPECT_EQ(again.GetMacroName(), "ab");
    again.setKey(1);
    EXPECT_EQ(again.GetMacroName(), "new");
    again.setKey(30);
    // Levels count from 0 in the model and from 1 in the file, so this is Level_2, where 7a is
    // 'z'.
    again.setLevel(1);
    EXPECT_EQ(Codes(again), std::vector<std::int32_t>{'z'});
}

TEST_F(FileIOTest, ManySectionsAreRead) {
    // Sections far beyond the keys are skipped, in a file of a few megabytes.
    std::string text = "[GLOBAL_PARAMETERS]\r\nNumber_Of_Keys=48\r\n";
    // About 24 bytes a section gives close to four megabytes, which must stay within
    // kMaxDefinitionFileBytes or the load would be refused for its size.
    for (int n = 0; n < 160000; ++n)
        text += "[KEY" + std::to_string(n) + "]\r\nKeyType=" + std::to_string(n % 3) + "\r\n";
    const std::string path = WriteFile("many.ckd", text);
    ASSERT_TRUE(files.LoadDefinitionFile(path).ok());
    // The last of the 48 keys, with type 47 % 3 = 2. If section numbers were cut to 8 bits, KEY303
    // would land on the same key and give it type 303 % 3 = 0.
    keypad.setKey(47);
    EXPECT_EQ(keypad.Keytype(), ktToggle);
    EXPECT_EQ(window.calls.back(), "ChangeGuiLayout 48");
}

// Saving over what is no definition, and saves that go only half through.
class SaveOverTest : public FileIOTest {
  protected:
    // Gives key 0 a macro and a toggle type, so that the saved definition and image carry some
    // content.
    SaveOverTest() {
        SetMacro(keypad, 0, 0, {'a'});
        keypad.setKeytype(ktToggle);
    }
};

TEST_F(SaveOverTest, WhatIsNoDefinitionIsNotWrittenOver) {
    const std::string picture = WriteFile("picture.ckd", std::string("\x89PNG\r\n\x1A\n\0\0", 10));
    const std::string notes = WriteFile("notes.ckd", "Call Ann about the pad.\n");
    const std::string pipe = temp.file("pipe.ckd");
    // A save that opened the pipe for writing would wait for a reader, so this case must be
    // refused from the kind of file alone.
    ASSERT_EQ(tarvo::test::MakeNamedPipe(pipe), 0);
    struct Case {
        std::string path;
        std::string why;
    } cases[] = {
        {picture, "it is not a definition file (it holds the control byte 0x1A at offset 6)"},
        {notes, "it is not a definition file (it has no [section] line)"},
        {pipe, "it is not a regular file"},
        {"/dev/null", "it is not a regular file"},
    };
    for (const Case& c : cases) {
        const WarnedResult result = files.SaveDefinitionAndImage(c.path);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.error(),
                  "Unable to write to " + c.path + ": " + c.why + "; it is left as it is");
        // The caption must not name a file that was not written.
        EXPECT_TRUE(window.calls.empty()) << c.path;
    }
    EXPECT_EQ(readBytes(picture), std::string("\x89PNG\r\n\x1A\n\0\0", 10));
    EXPECT_EQ(readBytes(notes), "Call Ann about the pad.\n");
    // The refusal covers the image as well: none may appear beside a definition that was left
    // alone.
    EXPECT_FALSE(std::filesystem::exists(temp.file("picture.hex")));
    EXPECT_FALSE(std::filesystem::exists(temp.file("notes.hex")));
    EXPECT_FALSE(std::filesystem::exists(temp.file("pipe.hex")));
}

#ifndef _WIN32
// Links of other users in shared folders are a rule of POSIX systems only.
TEST_F(SaveOverTest, AnotherUsersLinkForTheImageRefusesTheSaveBeforeAnythingIsWritten) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a link to another user needs root";
    const std::string mine = WriteFile("mine.txt", "mine");
    const std::string shared = temp.file("shared");
    ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
    // mkdir takes the umask off the mode it is given, so the exact mode is set in a second step.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const std::string link = shared + "/pad.hex";
    std::filesystem::create_symlink(mine, link);
    ASSERT_EQ(::lchown(link.c_str(), 61234, 0), 0); // a user id no account has

    const WarnedResult result = files.SaveDefinitionAndImage(shared + "/pad.ckd");
    // The save was asked for pad.ckd, but the message names the link at pad.hex, since that is the
    // path that stands in the way.
    EXPECT_EQ(result.error(), "Unable to write to " + link + ": " + link +
                                  " is a link of another user in a shared folder (sticky and "
                                  "writable by everyone); it is not followed");
    EXPECT_TRUE(window.calls.empty());
    EXPECT_EQ(readBytes(mine), "mine");
    // The image's path is checked before the definition is written, otherwise pad.ckd would be
    // left here without its image.
    EXPECT_FALSE(std::filesystem::exists(shared + "/pad.ckd"));
}
#endif

TEST_F(SaveOverTest, TheDefinitionStaysChangedUntilItsImageIsWritten) {
    const std::string path = temp.file("t.ckd");
    const std::string hex = WriteFile("t.hex", "old image");
    // The two definitions fail in different ways: t.hex is a read-only file, p.hex is a pipe.
    const std::string pipeHex = temp.file("p.hex");
    ASSERT_EQ(tarvo::test::MakeNamedPipe(pipeHex), 0);
    ASSERT_EQ(::chmod(hex.c_str(), 0444), 0);

    for (const std::string& definition : {path, temp.file("p.ckd")}) {
        window.calls.clear();
        const WarnedResult result = files.SaveDefinitionAndImage(definition);
        EXPECT_FALSE(result.ok());
        // rfind with position 0 can match only at the start, so this checks how the message begins
        // and leaves the reason after it open.
        EXPECT_EQ(result.error().rfind("Unable to write to " + HexPathFor(definition), 0), 0u)
            << result.error();
        // The definition is written and named in the caption, but not saved.
        EXPECT_TRUE(std::filesystem::exists(definition));
        // The whole list is compared, so a ChangesPending false at any point would fail the test;
        // the editor must go on treating the work as unsaved.
        EXPECT_EQ(window.calls, (Calls{"SetCaption KeywrightTarvo - " +
                                           std::filesystem::path(definition).filename().string(),
                                       "ChangesPending true"}));
    }
    EXPECT_EQ(readBytes(hex), "old image");

    // Once the image can be written, the definition is saved.
    ASSERT_EQ(::chmod(hex.c_str(), 0644), 0);
    // Drops the entries of the failed saves, so the list below is that of this save alone.
    window.calls.clear();
    const WarnedResult result = files.SaveDefinitionAndImage(path);
    EXPECT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(window.calls, (Calls{"SetCaption KeywrightTarvo - t.ckd", "ChangesPending false"}));
    // The expected image is worked out from the same model, layout and slots, which shows that the
    // old image was replaced in full.
    EXPECT_EQ(readBytes(hex), HexFileText(UserDataImage(keypad, window.layout, files.Slots())));
}

TEST_F(SaveOverTest, ALoaderSettingsFileThatCannotTakeTheDelayIsAWarning) {
    // A folder where the loader settings file should be.
    std::filesystem::create_directory(settings.loaderSettingsFile());
    const WarnedResult result = files.SaveDefinitionAndImage(temp.file("t.ckd"));
    EXPECT_TRUE(result.ok()) << result.error();
    // Definition and image are both written by then, so trouble with the loader's file may not
    // turn the save into a failure; it is reported beside the success.
    EXPECT_EQ(result.warning().rfind("Unable to read " + settings.loaderSettingsFile(), 0), 0u)
        << result.warning();
    // The work counts as saved despite the warning.
    EXPECT_EQ(window.calls.back(), "ChangesPending false");
    EXPECT_TRUE(std::filesystem::exists(temp.file("t.hex")));
}

} // namespace
} // namespace tarvo
