// File work through the session: start-up, New, Open, Save, Save As, the
// question about unsaved changes, closing, and the .hex file of a download.
#include "editor/files/UserDataImage.h"
#include "tests/editor/session/SessionFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarvo::test {
namespace {

using editor::SaveOutcome;

// Runs a session through its file commands against scripted message boxes and file dialogs, and
// checks the recorded view, the session's own state and the files on disk. Answers are queued
// before the command that uses them, so the order of the pushes belongs to each test. The expected
// results rest on two things: whether the definition has pending changes, and whether it already
// has a path of its own or is still untitled.
const char kSaveQuestion[] = "Do you wish to save changes to your custom definition?";

TEST(EditorSessionFile, StartWithoutADefinition) {
    SessionFixture f;
    EXPECT_EQ(f.view.caption, "KeywrightTarvo - untitled.ckd");
    EXPECT_FALSE(f.session->PendingChanges());
    EXPECT_FALSE(f.view.saveEnabled);
    EXPECT_EQ(f.session->SavePath(), "untitled.ckd");
    EXPECT_EQ(f.session->HexFileParam(), "");
    // RecordingView begins with layout 0, level -1 and selected key -1, so the values expected
    // here can come only from calls the session made.
    EXPECT_EQ(f.view.layout, 24);
    EXPECT_EQ(f.view.level, 0);
    EXPECT_EQ(f.view.selectedKey, 0);
    EXPECT_EQ(f.view.undoText, "Undo");
    EXPECT_FALSE(f.view.canUndo);
    ASSERT_TRUE(f.view.port.has_value());
    // The fixture does not create this folder; it hands over just the Documents path, so the
    // session makes it by the end of start-up.
    EXPECT_TRUE(std::filesystem::is_directory(f.session->Settings().path()));
    EXPECT_TRUE(f.boxes->boxes.empty());
}

TEST(EditorSessionFile, SaveAsWritesTheDefinitionAndItsImage) {
    SessionFixture f;
    f.session->AddByte('a');
    const std::string path = f.saveAs("keys.ckd");
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_TRUE(std::filesystem::is_regular_file(HexPathFor(path)));
    EXPECT_EQ(f.session->SavePath(), path);
    EXPECT_EQ(f.session->HexFileParam(), HexPathFor(path));
    EXPECT_FALSE(f.session->PendingChanges());
    // The '*' at the end of the caption is the mark of pending changes, so it must go with the
    // save.
    EXPECT_EQ(f.view.caption.find('*'), std::string::npos);
    EXPECT_GE(f.view.busyTimes, 1);
    // Depth 0 means that each ShowBusy(true) was matched by a ShowBusy(false); the count above
    // proves that there was at least one.
    EXPECT_EQ(f.view.busyDepth, 0);
    // The save dialog starts in the macro folder with the current name.
    ASSERT_EQ(f.dialogs->shown.size(), 1U);
    EXPECT_TRUE(f.dialogs->shown[0].save);
    EXPECT_EQ(f.dialogs->shown[0].request.title, "Save Redefinition File");
    EXPECT_EQ(f.dialogs->shown[0].request.fileName, "untitled.ckd");
    // Save goes to the same file without asking.
    f.session->AddByte('b');
    EXPECT_EQ(f.session->Save(), SaveOutcome::Saved);
    // The count is still the 1 from SaveAs: the second save found a path and opened no dialog.
    EXPECT_EQ(f.dialogs->shown.size(), 1U);
}

TEST(EditorSessionFile, ACancelledSaveWritesNothing) {
    SessionFixture f;
    f.session->AddByte('a');
    EXPECT_EQ(f.session->Save(), SaveOutcome::Cancelled); // untitled: the dialog, cancelled
    EXPECT_TRUE(f.session->PendingChanges());
    EXPECT_EQ(f.session->HexFileParam(), "");
    EXPECT_EQ(f.dialogs->shown.size(), 1U);
    // The dialog comes before the busy display, so a cancelled save never shows it.
    EXPECT_EQ(f.view.busyTimes, 0);
}

// Each row gets a fresh fixture with one unsaved 'a', so no answer or file carries over from one
// case to the next. Only Cancel stops New; a save dialog cancelled after Yes does not.
TEST(EditorSessionFile, TheQuestionBeforeNew) {
    struct Case {
        const char* what;
        MessageAnswer answer;
        std::string saveAs; // the save dialog's answer after Yes; empty cancels
        bool emptied;
        bool pending;
    } cases[] = {
        {"Yes saves, then New", MessageAnswer::Yes, "saved.ckd", true, false},
        // Nothing was saved: the mark stays on the new definition.
        {"Yes with the dialog cancelled goes on", MessageAnswer::Yes, "", true, true},
        {"No discards", MessageAnswer::No, "", true, false},
        {"Cancel keeps everything", MessageAnswer::Cancel, "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionFixture f;
        f.session->AddByte('a');
        f.boxes->answers.push_back(c.answer);
        // A name becomes a path in the home folder, while the empty answer must reach the dialog
        // unchanged to count as a cancel.
        f.dialogs->answers.push_back(c.saveAs.empty() ? "" : f.home.file(c.saveAs));
        f.session->New();
        EXPECT_EQ(f.boxes->texts(MessageIcon::Question), std::vector<std::string>{kSaveQuestion});
        // The 'a' added above is the only code, so an empty macro shows that New replaced the
        // definition.
        EXPECT_EQ(f.codes().empty(), c.emptied);
        EXPECT_EQ(f.session->PendingChanges(), c.pending);
        if (!c.saveAs.empty()) {
            EXPECT_TRUE(std::filesystem::is_regular_file(f.home.file(c.saveAs)));
        }
        if (c.emptied) {
            EXPECT_EQ(f.view.caption, "KeywrightTarvo - untitled.ckd");
            // In the first row the definition had just been saved as saved.ckd; New must drop that
            // path and its .hex path, or the next save would overwrite the file.
            EXPECT_EQ(f.session->SavePath(), "untitled.ckd");
            EXPECT_EQ(f.session->HexFileParam(), "");
            EXPECT_FALSE(f.view.canUndo);
        }
    }
}

TEST(EditorSessionFile, OpenLoadsTheDefinitionAndTakesItsHexPath) {
    SessionFixture f;
    // Key 30 lies outside the 24-key layout (keys 0 to 23), so the file needs 48 keys, and opening
    // it has to bring that layout back.
    f.session->ChooseLayout(48);
    f.session->SelectKey(30);
    f.session->AddByte('q');
    const std::string path = f.saveAs("big.ckd");
    f.session->New();
    f.session->ChooseLayout(24);
    // No box so far: New found the definition saved, and going to 24 keys found no codes on the
    // upper keys.
    ASSERT_TRUE(f.boxes->boxes.empty());

    // The layout changed: the question comes first.
    f.boxes->answers.push_back(MessageAnswer::No);
    f.dialogs->answers.push_back(path);
    f.session->Open();
    EXPECT_EQ(f.dialogs->shown.back().request.title, "Open Redefinition File");
    EXPECT_EQ(f.boxes->texts(MessageIcon::Question), std::vector<std::string>{kSaveQuestion});
    // The question is the only box, so the untouched .hex file raised no warning about a stale
    // image.
    EXPECT_EQ(f.boxes->boxes.size(), 1U);
    EXPECT_EQ(f.view.layout, 48);
    EXPECT_EQ(f.session->GuiKeyLayout(), 48);
    EXPECT_EQ(f.keypad().Key(), 0);
    // codes() reads the current macro only, so key 30 must be selected before its 'q' can be seen.
    f.session->SelectKey(30);
    EXPECT_EQ(f.codes(), std::vector<int>{'q'});
    EXPECT_EQ(f.session->HexFileParam(), HexPathFor(path));
    EXPECT_EQ(f.session->SavePath(), path);
    EXPECT_FALSE(f.session->PendingChanges());
    EXPECT_FALSE(f.view.canUndo);
}

TEST(EditorSessionFile, OpenTellsAboutAStaleImage) {
    SessionFixture f;
    f.session->AddByte('a');
    const std::string path = f.saveAs("keys.ckd");
    // Only the .hex file is spoilt; the definition beside it still loads, which is why a warning
    // is expected and not an error.
    writeBytes(HexPathFor(path), "not an image");
    f.dialogs->answers.push_back(path);
    f.session->Open();
    EXPECT_EQ(f.boxes->texts(MessageIcon::Warning).size(), 1U);
    // Marked changed until a save writes both files again.
    EXPECT_TRUE(f.session->PendingChanges());
    // No dialog answer is left in the queue, so Saved also shows that the save went to the opened
    // path.
    EXPECT_EQ(f.session->Save(), SaveOutcome::Saved);
    EXPECT_FALSE(f.session->PendingChanges());
}

TEST(EditorSessionFile, AFileThatCannotBeReadLeavesEverythingAsItWas) {
    SessionFixture f;
    f.session->AddByte('a');
    const std::string bad = f.home.write("bad.ckd", "[Nonsense]\nx=1\n");
    f.boxes->answers.push_back(MessageAnswer::No);
    f.dialogs->answers.push_back(bad);
    f.session->Open();
    EXPECT_EQ(f.boxes->texts(MessageIcon::Error).size(), 1U);
    // No gives up the changes only once another definition has been loaded; here the load fails,
    // so the 'a' must survive.
    EXPECT_EQ(f.codes(), std::vector<int>{'a'});
    EXPECT_EQ(f.session->HexFileParam(), "");
    // After No the mark stays while nothing was loaded.
    EXPECT_TRUE(f.session->PendingChanges());
}

TEST(EditorSessionFile, ClosingAsksAndWritesTheLayout) {
    SessionFixture f;
    f.session->AddByte('a');
    f.boxes->answers.push_back(MessageAnswer::Cancel);
    EXPECT_FALSE(f.session->Close());
    const std::string settings = f.session->Settings().editorSettingsFile();
    // A cancelled close must have no effect on disk, so the settings file may not exist yet.
    EXPECT_FALSE(std::filesystem::exists(settings));

    f.boxes->answers.push_back(MessageAnswer::No);
    EXPECT_TRUE(f.session->Close());
    // No refuses to save the definition, but the editor settings are written all the same.
    EXPECT_TRUE(std::filesystem::is_regular_file(settings));
}

TEST(EditorSessionFile, ADownloadNeedsASavedDefinition) {
    SessionFixture f;
    f.session->AddByte('a');
    // The two refusals come from different states. Here 'a' is unsaved, which gives the first
    // message; after the save and New nothing is pending but there is no file either, which gives
    // the second.
    EXPECT_EQ(f.session->PrepareDownload(), std::nullopt);
    f.saveAs("keys.ckd");
    f.session->New();
    EXPECT_EQ(f.session->PrepareDownload(), std::nullopt);
    EXPECT_EQ(f.boxes->texts(MessageIcon::Error),
              (std::vector<std::string>{
                  "You must save your file before downloading it to the keypad.",
                  "Please open a Keypad .CKD file before attempting to download."}));

    // A second session starts with no boxes recorded and no earlier refusals, so the successful
    // case stands apart.
    SessionFixture g;
    g.session->AddByte('b');
    const std::string path = g.saveAs("other.ckd");
    std::filesystem::remove(HexPathFor(path));
    // The image is written again for the loader.
    EXPECT_EQ(g.session->PrepareDownload(), HexPathFor(path));
    EXPECT_TRUE(std::filesystem::is_regular_file(HexPathFor(path)));
}

} // namespace
} // namespace tarvo::test
