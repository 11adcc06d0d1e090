// The --labels command: its options, what it hands the PDF writer, and what it
// refuses. The PDF itself is written by a stand-in that records the call.

#include "editor/files/EditorCli.h"
#include "editor/files/LabelOptions.h"
#include "editor/model/KeypadClass.h"
#include "tests/editor/files/FileIOFixture.h"
#include "tests/support/TestSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace tarvo {
namespace {

using test::readBytes;
using test::writeBytes;
using Args = std::vector<std::string>;

// Holds copies, because the arguments the writer gets by reference need not outlive its call.
struct WriterCall {
    int layout = 0;
    labels::LabelSettings settings;
    std::string path;
    std::string title;
    std::string levelOneOfKeyOne;
};

// Each Run() goes through the whole command line entry point, so the tests see exit code, both
// output streams and the writer's arguments together. The files are real ones in a temporary
// folder, which lets a test list the folder afterwards to prove what was written.
class LabelsCliTest : public ::testing::Test {
  protected:
    // Runs the command with a writer that records its call and writes "PDF"
    // to the path, or fails with `writerError` when that is set.
    int Run(const Args& arguments, bool withWriter = true) {
        // Streams and record start empty on each run, so checks after a run speak of that run
        // alone. An empty `call` then means that this run never reached the writer.
        out.str("");
        err.str("");
        call.reset();
        const LabelPdfWriter writer = [this](const TKeypadClass& keypad, int layout,
                                             const labels::LabelSettings& settings,
                                             const std::string& path, const std::string& title) {
            // Recorded before the error check, so a failing writer still leaves its call behind.
            // Key and macro indexes count from 0: KeyData(0).Macro[0] is what the file calls
            // Level_1 of [KEY0].
            call = WriterCall{layout, settings, path, title, keypad.KeyData(0).Macro[0].Name};
            if (writerError)
                return Result::failure(*writerError);
            writeBytes(path, "PDF");
            return Result::success();
        };
        // An empty LabelPdfWriter is how the command learns that the program cannot write PDF
        // files.
        return RunEditorCommandLine(arguments, documents, out, err,
                                    withWriter ? writer : LabelPdfWriter());
    }

    // The name Copy is what HandsTheDefinitionAndTheSettingsToTheWriter looks for in the recorded
    // call, to prove that the file's content reached the writer and not just its path.
    std::string Definition(const std::string& name, int keys) {
        return temp.write(name, "[GLOBAL_PARAMETERS]\r\nNumber_Of_Keys=" + std::to_string(keys) +
                                    "\r\n[KEY0]\r\nLevel_1_Name=Copy\r\n");
    }

    test::TempFolder temp;
    // Must be declared after `temp`, since members are initialised in the order of their
    // declaration and this one reads temp.path().
    std::string documents = temp.path() + "/Documents";
    std::ostringstream out;
    std::ostringstream err;
    std::optional<WriterCall> call;
    // Run() does not clear this, so a test that sets it must reset it before a run that should get
    // past the writer.
    std::optional<std::string> writerError;
};

TEST_F(LabelsCliTest, HandsTheDefinitionAndTheSettingsToTheWriter) {
    const std::string small = Definition("small.ckd", 24);
    const std::string large = Definition("large.ckd", 48);
    // An empty `settings` stands for the defaults, which the other rows show to be A4 and 14 mm:
    // `--paper letter` alone expects 14, and a lone size expects A4. Options may stand before,
    // between or after the two files, paper names match in any case, and a repeated option takes
    // its last value, so `--size 8 --size 39` gives 39.
    const struct {
        Args arguments;
        int layout;
        labels::LabelSettings settings;
        std::string title;
    } cases[] = {
        {{"--labels", small, temp.file("a.pdf")}, 24, {}, "small.ckd, 24-key keypad"},
        {{"--labels", large, temp.file("a.pdf")}, 48, {}, "large.ckd, 48-key keypad"},
        {{"--labels", small, temp.file("a.pdf"), "--paper", "letter"},
         24,
         {labels::Paper::Letter, 14},
         "small.ckd, 24-key keypad"},
        {{"--labels", "--size", "12.5", small, "--paper", "A4", temp.file("a.pdf")},
         24,
         {labels::Paper::A4, 12.5},
         "small.ckd, 24-key keypad"},
        {{"--labels", large, temp.file("a.pdf"), "--paper", "LETTER", "--size", "18.6"},
         48,
         {labels::Paper::Letter, 18.6},
         "large.ckd, 48-key keypad"},
        {{"--labels", small, temp.file("a.pdf"), "--size", "8", "--size", "39"},
         24,
         {labels::Paper::A4, 39},
         "small.ckd, 24-key keypad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title + " " + c.arguments.back());
        ASSERT_EQ(Run(c.arguments), kCliSuccess) << err.str();
        // An assertion and not an expectation, because the lines below dereference `call`.
        ASSERT_TRUE(call);
        EXPECT_EQ(call->layout, c.layout);
        EXPECT_EQ(call->settings, c.settings);
        EXPECT_EQ(call->path, temp.file("a.pdf"));
        EXPECT_EQ(call->title, c.title);
        EXPECT_EQ(call->levelOneOfKeyOne, "Copy");
        EXPECT_EQ(out.str(), "Wrote " + temp.file("a.pdf") + "\n");
        EXPECT_EQ(err.str(), "");
    }
    // Nothing else is written: no image, no settings folder.
    EXPECT_EQ(test::namesIn(temp.path()),
              (std::vector<std::string>{"a.pdf", "large.ckd", "small.ckd"}));
}

TEST_F(LabelsCliTest, WrongOptionsAreUsageErrorsAndDoNothing) {
    const std::string pad = Definition("pad.ckd", 24);
    const std::string pdf = temp.file("pad.pdf");
    // The refused values show two separate rules. 7.9 and 40.001 lie just outside the range, while
    // 1e1 and 14.0001 lie inside it and fail on their form: no exponent, and no more than three
    // decimals, as 17.875 and 40.000 are accepted elsewhere.
    const std::string sizes = "--size takes millimetres from 8 to 40, not ";
    const struct {
        Args arguments;
        std::string problem;
    } cases[] = {
        {{"--labels"}, "--labels needs a definition file and an output file"},
        {{"--labels", pad}, "--labels needs a definition file and an output file"},
        {{"--labels", pad, pdf, "extra.pdf"},
         "--labels needs a definition file and an output file"},
        {{"--labels", pad, pdf, "--paper"}, "--paper needs a value"},
        {{"--labels", pad, pdf, "--paper", "a5"}, "unknown paper 'a5' (a4 or letter)"},
        {{"--labels", pad, pdf, "--paper", ""}, "unknown paper '' (a4 or letter)"},
        {{"--labels", pad, pdf, "--size"}, "--size needs a value"},
        {{"--labels", pad, pdf, "--size", "7.9"}, sizes + "'7.9'"},
        {{"--labels", pad, pdf, "--size", "40.001"}, sizes + "'40.001'"},
        {{"--labels", pad, pdf, "--size", "0"}, sizes + "'0'"},
        {{"--labels", pad, pdf, "--size", "-14"}, sizes + "'-14'"},
        {{"--labels", pad, pdf, "--size", "14mm"}, sizes + "'14mm'"},
        {{"--labels", pad, pdf, "--size", "14,5"}, sizes + "'14,5'"},
        {{"--labels", pad, pdf, "--size", "14."}, sizes + "'14.'"},
        {{"--labels", pad, pdf, "--size", ".5"}, sizes + "'.5'"},
        {{"--labels", pad, pdf, "--size", "1e1"}, sizes + "'1e1'"},
        {{"--labels", pad, pdf, "--size", "nan"}, sizes + "'nan'"},
        {{"--labels", pad, pdf, "--size", "14.0001"}, sizes + "'14.0001'"},
        {{"--labels", pad, pdf, "--colour", "red"}, "unknown option '--colour' for --labels"},
        {{"--labels", pad, pdf, "--paper=a4"}, "unknown option '--paper=a4' for --labels"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.arguments), kCliUsageError) << c.problem;
        EXPECT_EQ(err.str(), "KeywrightTarvo: " + c.problem +
                                 "\nTry 'KeywrightTarvo --help' for more information.\n");
        EXPECT_EQ(out.str(), "");
        // The options are checked before the writer is called, so a wrong one cannot leave a
        // half-made PDF.
        EXPECT_FALSE(call) << c.problem;
    }
    EXPECT_EQ(test::namesIn(temp.path()), (std::vector<std::string>{"pad.ckd"}));
}

// Calls the parser directly, with the arguments that follow `--labels`. Both ends of the range, 8
// and 40, are accepted, and trailing zeros as in 40.000 do not change the value.
TEST_F(LabelsCliTest, ParsesSizesInEveryLocaleAlike) {
    for (const auto& [text, value] :
         {std::pair{"8", 8.0}, std::pair{"14", 14.0}, std::pair{"14.5", 14.5},
          std::pair{"17.875", 17.875}, std::pair{"40", 40.0}, std::pair{"40.000", 40.0}}) {
        const LabelCommand command = ParseLabelCommand({"a.ckd", "a.pdf", "--size", text});
        EXPECT_EQ(command.error, "") << text;
        EXPECT_DOUBLE_EQ(command.settings.insertMm, value) << text;
    }
}

// The command fails, and writes nothing, where the definition's inserts do not
// fit the page, where the output may not be written, and where the program
// cannot write PDF files.
TEST_F(LabelsCliTest, FailuresSayWhyAndWriteNothing) {
    const std::string large = Definition("large.ckd", 48);
    const std::string pdf = temp.file("large.pdf");

    // 20 lies within the 8 to 40 that the parser takes, so this is a plain failure and not a usage
    // error: the size is only too large for 48 keys on this paper. Letter paper takes 18.6 mm for
    // the same keypad in the first test.
    EXPECT_EQ(Run({"--labels", large, pdf, "--size", "20"}), kCliFailure);
    EXPECT_EQ(err.str(), "KeywrightTarvo: Inserts of 20 mm for the 48-key keypad do not fit on "
                         "A4 paper; at most 17.8 mm fit.\n");
    // The fit is checked before the writer is called.
    EXPECT_FALSE(call);

    EXPECT_EQ(Run({"--labels", large, pdf}, false), kCliFailure);
    EXPECT_EQ(err.str(),
              "KeywrightTarvo: this build cannot write PDF files (it was made without Qt)\n");

    writerError = "Unable to write to " + pdf + ": No space left on device";
    EXPECT_EQ(Run({"--labels", large, pdf}), kCliFailure);
    // Unlike the other failures here, this one comes from the writer itself, and its message is
    // passed on behind the program's name.
    EXPECT_TRUE(call);
    EXPECT_EQ(err.str(), "KeywrightTarvo: " + *writerError + "\n");
    // Cleared so that the failures below can come only from the command's own check.
    writerError.reset();

    // Never over the definition itself, by its own name or through a link.
    std::filesystem::create_symlink("large.ckd", temp.file("link.pdf"));
    // Both outputs end at the same file, so comparing the path texts would catch the first and
    // miss the link.
    for (const std::string& output : {large, temp.file("link.pdf")}) {
        EXPECT_EQ(Run({"--labels", large, output}), kCliFailure) << output;
        EXPECT_EQ(err.str(), "KeywrightTarvo: Unable to write to " + output +
                                 ": it is the definition the labels are made from\n");
        EXPECT_FALSE(call);
    }
    EXPECT_EQ(out.str(), "");
    // Had the writer run, the file would now begin with "PDF" instead of its 19-character section
    // line.
    EXPECT_EQ(readBytes(large).substr(0, 19), "[GLOBAL_PARAMETERS]");
    EXPECT_EQ(test::namesIn(temp.path()), (std::vector<std::string>{"large.ckd", "link.pdf"}));
}

// The user's own link is followed, and the line names the file written; a
// link of another user in a shared folder is not.
TEST_F(LabelsCliTest, WritesThroughTheUsersOwnLinksOnly) {
    const std::string pad = Definition("pad.ckd", 24);
    std::filesystem::create_directory(temp.file("real"));
    // The target is relative to the folder of the link and does not exist yet, so the write has to
    // create it behind the link.
    std::filesystem::create_symlink("real/sheet.pdf", temp.file("pad.pdf"));
    EXPECT_EQ(Run({"--labels", pad, temp.file("pad.pdf")}), kCliSuccess) << err.str();
    EXPECT_EQ(out.str(), "Wrote " + temp.file("real/sheet.pdf") + "\n");
    EXPECT_EQ(readBytes(temp.file("real/sheet.pdf")), "PDF");

    // Placed after the first half on purpose, so the user's own link is tested without root as
    // well.
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a link to another user needs root";
    const std::string shared = temp.file("shared");
    std::filesystem::create_directory(shared);
    // The leading 1 is the sticky bit and 777 lets everyone write, as in /tmp; the refusal depends
    // on both.
    std::filesystem::permissions(shared, std::filesystem::perms(01777));
    const std::string profile = temp.write("profile", "export PATH\n");
    const std::string link = shared + "/pad.pdf";
    std::filesystem::create_symlink(profile, link);
    // lchown changes the owner of the link itself, where chown would follow it and change
    // `profile`.
    ASSERT_EQ(::lchown(link.c_str(), 61234, 0), 0);
    EXPECT_EQ(Run({"--labels", pad, link}), kCliFailure);
    EXPECT_EQ(err.str(), "KeywrightTarvo: Unable to write to " + link + ": " + link +
                             " is a link of another user in a shared folder (sticky and writable "
                             "by everyone); it is not followed\n");
    EXPECT_FALSE(call);
    EXPECT_EQ(readBytes(profile), "export PATH\n");
}

} // namespace
} // namespace tarvo
