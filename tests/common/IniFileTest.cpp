/*
 * Checks the settings file class, mostly in memory: bytes go in through fromBytes, are read or
 * edited, and toBytes must return them with only the edited lines changed. Lookups ignore case,
 * and the first of several equal sections or keys wins. Values are UTF-8 on the caller's side
 * whatever the encoding of the file. The last tests use a temporary folder for load, save and
 * saveAs, where a failure has to leave the old file as it was.
 */
#include "common/IniFile.h"

#include "tests/support/TempFolder.h"

#include <array>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string_view>

using namespace tarvo;
using tarvo::test::readBytes;
using tarvo::test::TempFolder;
using tarvo::test::writeBytes;

namespace {

// A file with everything the reader must look past: text before the first
// section, comments, blank lines, a line without '=', a duplicate key, a
// duplicate section and blanks around names and values.
const std::string kSample = "orphan=before any section\r\n"
                            "[Com Port Configuration]\r\n"
                            "; chosen by the port dialog\r\n"
                            "ComPort=3\r\n"
                            "  BaudRate =  9600  \r\n"
                            "Parity=\r\n"
                            "no equals sign here\r\n"
                            "comport=7\r\n"
                            "=nameless\r\n"
                            "\r\n"
                            "[  Extra  ]\r\n"
                            "Key=a=b\r\n"
                            "[COM PORT CONFIGURATION]\r\n"
                            "DataBits=7\r\n";

} // namespace

TEST(IniFile, ReadsWithCaseFoldingAndTrimming) {
    const IniFile ini = IniFile::fromBytes(kSample);
    struct Case {
        const char* section;
        const char* key;
        const char* expected; // "<default>" when the key must not be found
    } cases[] = {
        {"Com Port Configuration", "ComPort", "3"},
        {"com port configuration", "COMPORT", "3"}, // first of the duplicate keys
        {"Com Port Configuration", "baudrate", "9600"},
        {"Com Port Configuration", "Parity", ""},
        {"Com Port Configuration", "no equals sign here", "<default>"},
        {"Com Port Configuration", "", "<default>"},
        {"Com Port Configuration", "DataBits", "<default>"}, // only in the duplicate section
        {"Com Port Configuration", "orphan", "<default>"},
        {"Extra", "key", "a=b"},
        {"  Extra", "Key", "<default>"}, // names are trimmed in the file, not in the query
        {"Missing", "ComPort", "<default>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ini.readString(c.section, c.key, "<default>"), c.expected)
            << c.section << " / " << c.key;
        // An empty value still counts as a key: Parity is found with "", while a line without an
        // equals sign is not.
        EXPECT_EQ(ini.hasKey(c.section, c.key), std::string(c.expected) != "<default>")
            << c.section << " / " << c.key;
        // The same key read in one pass with another.
        const std::array<std::string_view, 2> keys = {"not a key", c.key};
        // Each slot of values belongs to the key at the same index and stays empty when that key
        // is not found. The views point into the document, so it has to outlive them.
        std::array<std::optional<std::string_view>, 2> values;
        // For the section "Missing" the result of the search is passed on unchecked; both slots
        // must then stay empty.
        ini.readValues(ini.findSectionLines(c.section), keys, values);
        EXPECT_FALSE(values[0]);
        EXPECT_EQ(values[1].value_or("<default>"), c.expected) << c.section << " / " << c.key;
    }
    EXPECT_TRUE(ini.hasSection("EXTRA"));
    EXPECT_FALSE(ini.hasSection("orphan"));
    // The list has the trimmed names in the spelling of their first header; the second header in
    // capitals adds nothing.
    EXPECT_EQ(ini.sections(), (std::vector<std::string>{"Com Port Configuration", "Extra"}));
    // The second comport, the nameless line and the line without an equals sign are left out, and
    // so is DataBits, which stands under the repeated header.
    EXPECT_EQ(ini.keys("com port configuration"),
              (std::vector<std::string>{"ComPort", "BaudRate", "Parity"}));
    EXPECT_TRUE(ini.keys("Missing").empty());
}

// A value is taken whole or not at all: trailing text, inner blanks, a hex prefix or a number
// beyond the range of int gives the default, not a part of the number or the nearest limit. The
// smallest int is spelled -2147483647 - 1 because 2147483648 does not fit an int.
TEST(IniFile, ReadsIntegersStrictlyDecimal) {
    struct Case {
        const char* value;
        int expected; // 42 is the default
    } cases[] = {
        {"12", 12},
        {" -5 ", -5},
        {"+7", 7},
        {"0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"abc", 42},
        {"", 42},
        {"-", 42},
        {"12abc", 42},
        {"1 2", 42},
        {"0x10", 42},
        {"2147483648", 42},
        {"-2147483649", 42},
        {"99999999999", 42},
    };
    for (const Case& c : cases) {
        const IniFile ini = IniFile::fromBytes(std::string("[s]\nv=") + c.value + "\n");
        EXPECT_EQ(ini.readInteger("s", "v", 42), c.expected) << '"' << c.value << '"';
        // The text comes here without the trimming of the file reader, so integerValue has to drop
        // the blanks of " -5 " itself.
        EXPECT_EQ(IniFile::integerValue(std::string_view(c.value), 42), c.expected) << c.value;
    }
    EXPECT_EQ(IniFile().readInteger("s", "v", -1), -1);
    // No value at all gives the default as well, so a result of readValues can be passed on
    // directly.
    EXPECT_EQ(IniFile::integerValue(std::nullopt, -1), -1);
}

// Any integer other than 0 is true, negative ones included. Text that is no integer, or an empty
// value, gives the default, which is why each value is tried with both.
TEST(IniFile, ReadsBooleansAsIntegers) {
    struct Case {
        const char* value;
        bool withFalseDefault;
        bool withTrueDefault;
    } cases[] = {
        {"0", false, false}, {"1", true, true},  {"2", true, true},
        {"-1", true, true},  {"x", false, true}, {"", false, true},
    };
    for (const Case& c : cases) {
        const IniFile ini = IniFile::fromBytes(std::string("[s]\r\nb=") + c.value + "\r\n");
        EXPECT_EQ(ini.readBool("s", "b", false), c.withFalseDefault) << c.value;
        EXPECT_EQ(ini.readBool("s", "b", true), c.withTrueDefault) << c.value;
    }
    EXPECT_TRUE(IniFile().readBool("s", "b", true));
}

// Each case gives the whole document before and after one edit, so a byte changed anywhere else
// shows. A rewritten line keeps everything up to its equals sign and loses what follows: "  Alpha
// = 1 " with the value "x y" becomes "  Alpha =x y", without the blanks around the old value.
TEST(IniFile, WritesChangeOnlyTheirOwnLine) {
    struct Case {
        const char* name;
        std::string before;
        std::function<void(IniFile&)> edit;
        std::string after;
    } cases[] = {
        {"value replaced, key spelling and other lines kept",
         "; top\r\n[Main]\r\n  Alpha = 1 \r\n\r\nodd line\r\nBeta=2\r\n",
         [](IniFile& f) { f.writeString("MAIN", "alpha", "x y"); },
         "; top\r\n[Main]\r\n  Alpha =x y\r\n\r\nodd line\r\nBeta=2\r\n"},
        {"new key after the last key line, before blank lines and comments",
         "[A]\r\nk1=1\r\n\r\n; about B\r\n[B]\r\nk=2\r\n",
         [](IniFile& f) { f.writeInteger("a", "k2", -3); },
         "[A]\r\nk1=1\r\nk2=-3\r\n\r\n; about B\r\n[B]\r\nk=2\r\n"},
        {"new key in a section without keys goes under its header",
         "[A]\r\n; nothing yet\r\n\r\n[B]\r\n", [](IniFile& f) { f.writeBool("A", "On", true); },
         "[A]\r\nOn=1\r\n; nothing yet\r\n\r\n[B]\r\n"},
        {"new section at the end, no blank line added", "[A]\r\nk=1\r\n\r\n",
         [](IniFile& f) { f.writeBool("B", "Off", false); }, "[A]\r\nk=1\r\n\r\n[B]\r\nOff=0\r\n"},
        {"last line without line end gets one before new lines", "[A]\nk=1",
         [](IniFile& f) { f.writeString("A", "n", "2"); }, "[A]\nk=1\nn=2\n"},
        {"last line without line end stays so when rewritten", "[A]\r\nk=1",
         [](IniFile& f) { f.writeString("A", "k", "5"); }, "[A]\r\nk=5"},
        {"LF file stays LF", "[A]\nk=1\n", [](IniFile& f) { f.writeString("Z", "z", "9"); },
         "[A]\nk=1\n[Z]\nz=9\n"},
        {"mixed file: each line keeps its own end, new lines take the first", "[A]\nk=1\r\nm=2\r\n",
         [](IniFile& f) { f.writeString("A", "n", "3"); }, "[A]\nk=1\r\nm=2\r\nn=3\n"},
        {"empty document is written with CRLF", "",
         [](IniFile& f) { f.writeInteger("CONFIGURATION", "Number_of_Keys", 48); },
         "[CONFIGURATION]\r\nNumber_of_Keys=48\r\n"},
        {"duplicate section: the first one is written", "[A]\r\nk=1\r\n[a]\r\nk=2\r\n",
         [](IniFile& f) {
             // Both the replaced and the added key must land under the first header; the second
             // section keeps k=2.
             f.writeString("A", "k", "3");
             f.writeString("A", "n", "4");
         },
         "[A]\r\nk=3\r\nn=4\r\n[a]\r\nk=2\r\n"},
        {"duplicate key: the first one is written", "[A]\r\nk=1\r\nK=2\r\n",
         [](IniFile& f) { f.writeString("A", "k", "3"); }, "[A]\r\nk=3\r\nK=2\r\n"},
        {"erase a key (every occurrence in the section)", "[A]\r\nk=1\r\n;c\r\nK=2\r\nm=3\r\n",
         [](IniFile& f) { f.eraseKey("a", "K"); }, "[A]\r\n;c\r\nm=3\r\n"},
        {"erase a section with its comments, every occurrence",
         "[A]\r\nk=1\r\n[B]\r\n;b\r\nk=2\r\n[a]\r\nk=3\r\n",
         [](IniFile& f) { f.eraseSection("A"); }, "[B]\r\n;b\r\nk=2\r\n"},
    };
    for (const Case& c : cases) {
        IniFile ini = IniFile::fromBytes(c.before);
        c.edit(ini);
        EXPECT_EQ(ini.toBytes(), c.after) << c.name;
        // Erasing counts as a modification just as writing does.
        EXPECT_TRUE(ini.modified()) << c.name;
    }
}

// The new value is not compared with the old one. The line is rebuilt, so "k = 1" becomes "k =1":
// the blank after the equals sign goes although the value reads the same.
TEST(IniFile, WriteOfTheSameValueCountsAsAWrite) {
    const std::string bytes = "[A]\r\nk = 1\r\n";
    IniFile ini = IniFile::fromBytes(bytes);
    EXPECT_FALSE(ini.modified());
    ini.writeString("A", "k", "1");
    EXPECT_TRUE(ini.modified());
    EXPECT_EQ(ini.readString("A", "k", ""), "1");
    EXPECT_EQ(ini.toBytes(), "[A]\r\nk =1\r\n");
}

TEST(IniFile, Windows1252FileIsReadAsUtf8AndWrittenBackAsWindows1252) {
    // "caf\xE9" is not valid UTF-8, so the whole file is Windows-1252.
    IniFile ini = IniFile::fromBytes("[KEY0]\r\nLevel_1_Name=caf\xE9 \x80\r\n");
    EXPECT_EQ(ini.encoding(), IniEncoding::Windows1252);
    // Callers get UTF-8: the byte 0xE9 turns into two bytes and 0x80, the euro sign, into three.
    EXPECT_EQ(ini.readString("KEY0", "Level_1_Name", ""), "caf\xC3\xA9 \xE2\x82\xAC");
    ini.writeString("KEY0", "Level_2_Name", "\xC3\xBC\xE4\xB8\xAD"); // u-umlaut, then a CJK sign
    // On the way out u-umlaut becomes the byte 0xFC again, while the CJK sign has no place in
    // Windows-1252 and is replaced by a question mark.
    EXPECT_EQ(ini.toBytes(), "[KEY0]\r\nLevel_1_Name=caf\xE9 \x80\r\nLevel_2_Name=\xFC?\r\n");
}

TEST(IniFile, Utf8FileStaysUtf8) {
    IniFile ini = IniFile::fromBytes("\xEF\xBB\xBF[A]\nname=caf\xC3\xA9\n");
    EXPECT_EQ(ini.encoding(), IniEncoding::Utf8);
    // The byte order mark must not become part of the first line, or [A] would not be seen as a
    // header. It is kept all the same and written back in front.
    EXPECT_EQ(ini.sections(), std::vector<std::string>{"A"});
    EXPECT_EQ(ini.readString("A", "name", ""), "caf\xC3\xA9");
    // A value that is not UTF-8 is taken as Windows-1252 so the file stays valid.
    ini.writeString("A", "other", "\xE9");
    EXPECT_EQ(ini.toBytes(), "\xEF\xBB\xBF[A]\nname=caf\xC3\xA9\nother=\xC3\xA9\n");
}

TEST(IniFile, ReadsCrLfLfAndLoneCrLineEndsAlike) {
    // The same document with each kind of line end, and with all three mixed.
    const std::string body[] = {"[GLOBAL_PARAMETERS]", "Number_Of_Keys=48", "[KEY0]",
                                "Level_1_Codes=6162", "Level_1_Name=ab"};
    struct Case {
        const char* name;
        std::vector<std::string> ends; // for each line in turn
    } cases[] = {
        {"CR LF", {"\r\n"}},
        {"LF", {"\n"}},
        {"CR", {"\r"}},
        {"mixed", {"\r", "\n", "\r\n", "\r"}},
        {"CR, the last line without an end", {"\r", "\r", "\r", "\r", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes;
        // The last line end in the list serves all further lines, so a list with one entry covers
        // all five.
        for (std::size_t i = 0; i < std::size(body); ++i)
            bytes += body[i] + c.ends[std::min(i, c.ends.size() - 1)];
        IniFile ini = IniFile::fromBytes(bytes);
        EXPECT_EQ(ini.sections(), (std::vector<std::string>{"GLOBAL_PARAMETERS", "KEY0"}));
        EXPECT_EQ(ini.readInteger("GLOBAL_PARAMETERS", "Number_Of_Keys", 0), 48);
        EXPECT_EQ(ini.readString("KEY0", "Level_1_Codes", ""), "6162");
        EXPECT_EQ(ini.readString("KEY0", "Level_1_Name", ""), "ab");
        EXPECT_EQ(ini.toBytes(), bytes) << "read back byte for byte";

        // What is written over it reads back, and the lines not written keep
        // their bytes; new lines take the file's first line end.
        ini.writeString("KEY0", "Level_1_Name", "cd");
        ini.writeString("KEY1", "KeyType", "2");
        // In the last case the old final line has no end. It must get one before the new section
        // is added, or its value would read back as "cd[KEY1]".
        const IniFile again = IniFile::fromBytes(ini.toBytes());
        EXPECT_EQ(again.readString("KEY0", "Level_1_Name", ""), "cd");
        EXPECT_EQ(again.readString("KEY0", "Level_1_Codes", ""), "6162");
        EXPECT_EQ(again.readInteger("KEY1", "KeyType", 0), 2);
        // Compares the first line and the first byte of its end, which is enough to show that the
        // header was not touched.
        EXPECT_EQ(ini.toBytes().substr(0, body[0].size() + 1), body[0] + c.ends[0].substr(0, 1));
        // The new header and key both take the end of the first line, which in the mixed case is a
        // lone CR.
        EXPECT_TRUE(ini.toBytes().ends_with("[KEY1]" + c.ends[0] + "KeyType=2" + c.ends[0]));
    }
    // A lone CR next to a CR LF: two line ends, an empty line between them.
    const IniFile ini = IniFile::fromBytes("[A]\r\r\nk=1\r");
    // If CR CR LF were not split into CR and CR LF, a stray CR could end up in a line or the bytes
    // could change on the way back.
    EXPECT_EQ(ini.readInteger("A", "k", 0), 1);
    EXPECT_EQ(ini.toBytes(), "[A]\r\r\nk=1\r");
}

TEST(IniFile, ManySectionsAreIndexedInFileOrder) {
    // Every section twice, the second time spelled in capitals, and a few keys;
    // written sections are found at once.
    std::string bytes;
    const int count = 20000;
    for (int n = 0; n < count; ++n)
        bytes += "[Key" + std::to_string(n) + "]\nv=" + std::to_string(n) + "\n";
    // Numbers divisible by 7 get a second section with the value -1, so a lookup that picked the
    // later one would give itself away.
    for (int n = 0; n < count; n += 7)
        bytes += "[KEY" + std::to_string(n) + "]\nv=-1\n";
    IniFile ini = IniFile::fromBytes(bytes);

    const std::vector<std::string> names = ini.sections();
    // The repeated sections, spelled in capitals, must not be listed again.
    ASSERT_EQ(names.size(), std::size_t(count));
    for (int n = 0; n < count; n += 997) {
        EXPECT_EQ(names[std::size_t(n)], "Key" + std::to_string(n));
        // With steps of 997 the loop makes 21 probes, of which 0, 6979 and 13958 have a repeated
        // section. The default of -2 keeps a missing key apart from a value taken from the wrong
        // section.
        EXPECT_EQ(ini.readInteger("key" + std::to_string(n), "V", -2), n);
    }
    EXPECT_FALSE(ini.hasSection("Key" + std::to_string(count)));

    // A new section goes to the end and is found; so is a key inserted into
    // the first section, and the sections behind it still are.
    ini.writeInteger("New", "v", 7);
    // The inserted line moves every later section down by one, so positions remembered from before
    // the write no longer hold.
    ini.writeInteger("Key0", "w", 8);
    EXPECT_EQ(ini.readInteger("new", "v", 0), 7);
    EXPECT_EQ(ini.readInteger("key0", "w", 0), 8);
    // This section stands far behind the insertion and reads correctly only if its position has
    // been brought up to date.
    EXPECT_EQ(ini.readInteger("key19999", "v", 0), 19999);
    EXPECT_EQ(ini.sections().back(), "New");
    EXPECT_EQ(ini.keys("KEY0"), (std::vector<std::string>{"v", "w"}));
    // A value that turns its line into a section header makes a section of it.
    ini.writeString("Key5", "[odd", "]");
    // The line written is "[odd=]", which reads as a header, so the name of the new section
    // includes the equals sign.
    EXPECT_TRUE(ini.hasSection("odd="));
    // The section after the new header must still be found at its new position.
    EXPECT_EQ(ini.readInteger("key6", "v", 0), 6);
}

// Reports the first line that is not UTF-8, but only when the file also holds real UTF-8 text or
// its byte order mark. ASCII alone is no sign of either encoding, so a file with nothing but ASCII
// and Windows-1252 bytes gives 0.
TEST(IniFile, TellsWhereAFileMixesUtf8WithOtherText) {
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t line; // 0: no mix
    } cases[] = {
        {"UTF-8 throughout", "[A]\r\nn=caf\xC3\xA9\r\n", 0},
        {"Windows-1252 throughout", "[A]\r\nn=caf\xE9\r\nm=\x80\r\n", 0},
        {"ASCII", "[A]\r\nn=cafe\r\n", 0},
        {"UTF-8 names, one Windows-1252 byte", "[A]\r\nn=caf\xC3\xA9\r\nm=\xE9t\xE9\r\n", 3},
        {"the stray byte before the UTF-8", "[A]\r\nm=\xE9\r\nn=caf\xC3\xA9\r\n", 2},
        {"UTF-8 byte order mark", "\xEF\xBB\xBF[A]\nm=x\ny=\xFC\n", 3},
        {"lone CR line ends", "[A]\rn=\xC3\xA9\r\rm=\xE9\r", 4},
    };
    for (const Case& c : cases) {
        const IniFile ini = IniFile::fromBytes(c.bytes);
        EXPECT_EQ(ini.mixedEncodingLine(), c.line) << c.name;
        // The whole-file rule stands: one byte that is no UTF-8 makes the file
        // Windows-1252, and it is written back as it was.
        EXPECT_EQ(ini.toBytes(), c.bytes) << c.name;
    }
    const IniFile mixed = IniFile::fromBytes("[A]\r\nn=caf\xC3\xA9\r\nm=\xE9\r\n");
    EXPECT_EQ(mixed.encoding(), IniEncoding::Windows1252);
    // Since the file counts as Windows-1252, the two bytes of the UTF-8 letter are read as two
    // characters, and each of those takes two bytes in the result.
    EXPECT_EQ(mixed.readString("A", "n", ""), "caf\xC3\x83\xC2\xA9");
}

class IniFileOnDisk : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture object for each test, so no test sees the files of another.
    TempFolder temp;
};

TEST_F(IniFileOnDisk, MissingFileGivesEmptyDocumentAndNewFileUsesCrlf) {
    const std::string path = temp.file("TarvoLoad.ini");
    IniFile ini = IniFile::load(path);
    EXPECT_FALSE(ini.existed());
    // A missing file is a normal start, not an error: an empty document that may be saved. What
    // exists but cannot be read has existed() true and an error text instead.
    EXPECT_TRUE(ini.loadError().empty());
    EXPECT_EQ(ini.path(), path);
    EXPECT_TRUE(ini.sections().empty());

    ini.writeInteger("Com Port Configuration", "ComPort", 3);
    ini.writeString("Com Port Configuration", "ComType", "u");
    // save takes no path; it writes to the one given to load, even though no file was there at the
    // time.
    const Result result = ini.save();
    ASSERT_TRUE(result.ok()) << result.error();
    // Sections and keys appear in the order they were written, with CR LF because there was no
    // line end to copy.
    EXPECT_EQ(readBytes(path), "[Com Port Configuration]\r\nComPort=3\r\nComType=u\r\n");

    const IniFile again = IniFile::load(path);
    EXPECT_TRUE(again.existed());
    EXPECT_EQ(again.readInteger("com port configuration", "comport", 0), 3);
}

TEST_F(IniFileOnDisk, FailedSaveLeavesTheOldFileWhole) {
    const std::string old = "[A]\r\nk=1\r\n";
    const std::string readOnly = temp.file("readonly.ini");
    writeBytes(readOnly, old);
    // On POSIX systems the folder stays writable, so a rename over the file would go through. The
    // refusal has to come from the mode of the file itself.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
    const std::string missingFolder = temp.file("no/such/folder.ini");

    struct Case {
        const char* name;
        std::string path;
        const char* reason;
    } cases[] = {
        {"read-only file", readOnly, "Permission denied"},
        {"missing folder", missingFolder, "No such file or directory"},
        {"folder in the way", temp.path(), "Is a directory"},
    };
    for (const Case& c : cases) {
        // The document comes from bytes and has no load error, so each failure below is caused by
        // the target path alone.
        IniFile ini = IniFile::fromBytes(old);
        ini.writeString("A", "k", "2");
        const Result result = ini.saveAs(c.path);
        EXPECT_FALSE(result.ok()) << c.name;
        EXPECT_NE(result.error().find(c.path), std::string::npos) << result.error();
        // The error must name both the path and the system's reason, as the user has nothing else
        // to go by.
        EXPECT_NE(result.error().find(c.reason), std::string::npos) << result.error();
    }
    EXPECT_EQ(readBytes(readOnly), old);
    // The one entry is readonly.ini, which also shows that the missing folders were not created
    // for the save.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1)
        << "no temporary file left behind";
    // A document that was neither loaded nor given a path has nowhere to go, so save must return
    // an error.
    EXPECT_FALSE(IniFile().save().ok());
}

TEST_F(IniFileOnDisk, UnreadableFileReportsALoadError) {
    // A folder where the file should be cannot be read as one.
    const IniFile ini = IniFile::load(temp.path());
    // Existing but unreadable is kept apart from missing, so the caller can tell a first start
    // from a damaged setup.
    EXPECT_TRUE(ini.existed());
    EXPECT_NE(ini.loadError().find(temp.path()), std::string::npos) << ini.loadError();
    // Reading goes on with the defaults after a load error, so callers need no special path for
    // it.
    EXPECT_EQ(ini.readInteger("A", "k", 5), 5);
}
