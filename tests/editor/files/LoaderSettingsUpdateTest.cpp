/*
 * Checks how the download delay reaches the loader's settings file, first by calling
 * PassDownloadDelay on small files, then through FileIO. The delay is written only where the port
 * section already names a port that is a number of 0 or more; otherwise the call succeeds and
 * changes nothing. The last two tests save a definition and then its image, with and without a
 * settings file in place.
 */
#include "editor/files/LoaderSettingsUpdate.h"
#include "tests/editor/files/FileIOFixture.h"

#include <filesystem>
#include <sys/stat.h>

namespace tarvo {
namespace {

using test::FileIOTest;
using test::readBytes;

// One settings file before and after the call, compared byte for byte, so line ends and the order
// of lines count too.
struct SettingsCase {
    const char* what;
    const char* before;
    const char* after; // nullptr: unchanged
};

TEST(PassDownloadDelayTest, WritesTheDelayOnlyBesideAPort) {
    // A new delay goes in as a line of its own with the file's line ends, LF in the row that uses
    // LF. An existing one is replaced where it stands, and the DownloadDelay of another section
    // keeps its 5.
    const SettingsCase cases[] = {
        {"port 3", "[Com Port Configuration]\r\nComPort=3\r\n",
         "[Com Port Configuration]\r\nComPort=3\r\nDownloadDelay=10\r\n"},
        {"port 0 is a number", "[Com Port Configuration]\r\nComPort=0\r\n",
         "[Com Port Configuration]\r\nComPort=0\r\nDownloadDelay=10\r\n"},
        {"delay replaced in place, rest kept",
         "[Com Port Configuration]\r\nComType=U\r\nDownloadDelay=99\r\nComPort=3\r\n"
         "[Other]\r\nDownloadDelay=5\r\n",
         "[Com Port Configuration]\r\nComType=U\r\nDownloadDelay=10\r\nComPort=3\r\n"
         "[Other]\r\nDownloadDelay=5\r\n"},
        {"names in any case", "[COM PORT CONFIGURATION]\ncomport=4\n",
         "[COM PORT CONFIGURATION]\ncomport=4\nDownloadDelay=10\n"},
        {"port -1", "[Com Port Configuration]\r\nComPort=-1\r\n", nullptr},
        {"port not a number", "[Com Port Configuration]\r\nComPort=COM3\r\n", nullptr},
        {"port empty", "[Com Port Configuration]\r\nComPort=\r\n", nullptr},
        {"no port", "[Com Port Configuration]\r\nComType=U\r\nDownloadDelay=99\r\n", nullptr},
        {"port in another section", "[Ports]\r\nComPort=3\r\n", nullptr},
        {"empty file", "", nullptr},
    };
    for (const SettingsCase& c : cases) {
        test::TempFolder temp;
        const std::string path = temp.file("TarvoLoad.ini");
        test::writeBytes(path, c.before);
        const Result result = PassDownloadDelay(path, 10);
        // Having no port to go with is no error, so the unchanged rows must report success as
        // well.
        EXPECT_TRUE(result.ok()) << c.what << ": " << result.error();
        EXPECT_EQ(readBytes(path), c.after ? c.after : c.before) << c.what;
    }
}

// Comparing the content alone would also pass if the same bytes were written again; the read-only
// mode is what tells the two apart.
TEST(PassDownloadDelayTest, LeavesAFileWithTheSameDelayUntouched) {
    test::TempFolder temp;
    const std::string path = temp.file("TarvoLoad.ini");
    const std::string text = "[Com Port Configuration]\r\nComPort=3\r\nDownloadDelay=10\r\n";
    test::writeBytes(path, text);
    ::chmod(path.c_str(), 0444); // a write would fail
    EXPECT_TRUE(PassDownloadDelay(path, 10).ok());
    EXPECT_EQ(readBytes(path), text);
}

TEST(PassDownloadDelayTest, NeverCreatesTheFile) {
    test::TempFolder temp;
    const std::string path = temp.file("TarvoLoad.ini");
    EXPECT_TRUE(PassDownloadDelay(path, 10).ok());
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Here the delay is missing, so a write is needed and must fail. The error has to name the file,
// and the old content has to survive.
TEST(PassDownloadDelayTest, ReportsASettingsFileThatCannotBeWritten) {
    test::TempFolder temp;
    const std::string path = temp.file("TarvoLoad.ini");
    const std::string text = "[Com Port Configuration]\r\nComPort=3\r\n";
    test::writeBytes(path, text);
    ::chmod(path.c_str(), 0444);
    const Result result = PassDownloadDelay(path, 10);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error().find(path), std::string::npos);
    EXPECT_EQ(readBytes(path), text);
}

TEST_F(FileIOTest, SavingANewDefinitionPassesTheDefaultDelayToTheLoader) {
    // The port must be there beforehand, or no delay would be written. The 10 expected below is
    // the delay of a model that no test code has changed.
    test::writeBytes(settings.loaderSettingsFile(), "[Com Port Configuration]\r\nComPort=3\r\n");
    ASSERT_TRUE(files.SaveDefinitionFile(temp.file("pad.ckd")).ok());
    ASSERT_TRUE(files.WriteUserDataImage(temp.file("pad.hex")).ok());
    EXPECT_EQ(readBytes(settings.loaderSettingsFile()),
              "[Com Port Configuration]\r\nComPort=3\r\nDownloadDelay=10\r\n");
}

TEST_F(FileIOTest, SavingWithoutLoaderSettingsCreatesNone) {
    ASSERT_TRUE(files.SaveDefinitionFile(temp.file("pad.ckd")).ok());
    ASSERT_TRUE(files.WriteUserDataImage(temp.file("pad.hex")).ok());
    EXPECT_FALSE(std::filesystem::exists(settings.loaderSettingsFile()));
    // The missing settings file must not disturb the image, which has to match the reference for
    // an untouched 24-key model.
    EXPECT_EQ(readBytes(temp.file("pad.hex")), readBytes(test::GoldenPath("new-24keys.hex")));
}

} // namespace
} // namespace tarvo
