// Every kind of change the editor makes, recorded in the history: undoing it
// gives back the very model and file bytes it started from, and redoing it
// those it made.
#include "editor/model/EditHistory.h"
#include "tests/editor/files/FileIOFixture.h"

#include <filesystem>
#include <functional>

namespace tarvo {
namespace {

using test::readBytes;
using test::SetMacro;

struct Change {
    const char* name;
    // Changes the model, or the layout the window shows.
    std::function<void(TKeypadClass&, int& layout)> apply;
};

class EditHistoryFileTest : public test::FileIOTest {
  protected:
    EditHistoryFileTest() {
        // Something on several keys, levels and types to change.
        SetMacro(keypad, 0, 0, {'a', 'b', 0x1032, 0x4009}, true, "first");
        SetMacro(keypad, 1, 1, {'x'}, false, "second");
        SetMacro(keypad, 4, 0, {0x4040, 200});
        keypad.setKey(2);
        keypad.setKeytype(ktShift);
        keypad.setKey(0);
        keypad.setLevel(0);
    }

    // The definition and image a save of the present model writes.
    std::string Bytes() {
        // A save keeps what the old file holds besides the keys it writes.
        const std::string path = temp.file("pad.ckd");
        std::filesystem::remove(path);
        EXPECT_TRUE(files.SaveDefinitionAndImage(path).ok());
        return readBytes(path) + "\n----\n" + readBytes(temp.file("pad.hex"));
    }

    DefinitionState State() const { return CaptureDefinition(keypad, window.layout); }
};

TEST_F(EditHistoryFileTest, UndoAndRedoGiveBackModelAndFileBytes) {
    const Change changes[] = {
        {"typed key",
         [](TKeypadClass& k, int&) {
             std::int32_t position = 1;
             k.InsertKey(position, 30);
         }},
        {"manual byte",
         [](TKeypadClass& k, int&) {
             std::int32_t position = 0;
             k.InsertByte(position, 255);
         }},
        {"delay",
         [](TKeypadClass& k, int&) {
             std::int32_t position = 99;
             k.InsertKey(position, 0x107D);
         }},
        {"LED command",
         [](TKeypadClass& k, int&) {
             std::int32_t position = 2;
             k.InsertKey(position, 0x400D);
         }},
        {"block deleted",
         [](TKeypadClass& k, int&) {
             k.RemoveKey(1);
             k.RemoveKey(1);
         }},
        {"erase all codes",
         [](TKeypadClass& k, int&) {
             while (k.NumOfElements() > 0)
                 k.RemoveKey(0);
         }},
        {"name",
         [](TKeypadClass& k, int&) {
             k.SetMacroName("Gr\xC3\xBC\xC3\x9F"
                            "e");
         }},
        {"auto-repeat", [](TKeypadClass& k, int&) { k.setCanAutoRepeat(false); }},
        {"key type", [](TKeypadClass& k, int&) { k.setKeytype(ktToggle); }},
        {"properties",
         [](TKeypadClass& k, int&) {
             k.setKeyRollOver(5);
             k.setCharacterPacing(40);
             k.setDownloadDelay(200);
             k.setLED1Behavior(led_VSLevel_KBCaps);
             k.setBaudRate(7);
             k.setWordFormat(6);
             k.setOpMode(0x30);
             k.setCdcSerialNo(9999);
         }},
        {"paste key", [](TKeypadClass& k, int&) { k.setKeyData(9, k.KeyData(0)); }},
        {"swap keys",
         [](TKeypadClass& k, int&) {
             const TKeyDataRec first = k.KeyData(0);
             k.setKeyData(0, k.KeyData(2));
             k.setKeyData(2, first);
         }},
        // A save writes the layout too.
        {"layout 48", [](TKeypadClass&, int& layout) { layout = 48; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        EditHistory history;
        const DefinitionState before = State();
        const std::string bytesBefore = Bytes();
        history.MarkSaved();

        int layout = window.layout;
        change.apply(keypad, layout);
        window.layout = layout;
        ASSERT_TRUE(history.Record(change.name, before, {0, 0, 0}, keypad, layout, {0, 0, 0}));
        EXPECT_TRUE(history.ChangedSinceSave());
        const DefinitionState after = State();
        const std::string bytesAfter = Bytes();
        EXPECT_NE(bytesAfter, bytesBefore);

        for (int round = 0; round < 2; ++round) {
            const auto undone = history.Undo(keypad);
            ASSERT_TRUE(undone);
            window.layout = undone->layout;
            EXPECT_EQ(State(), before);
            EXPECT_EQ(Bytes(), bytesBefore);
            EXPECT_FALSE(history.ChangedSinceSave());

            const auto redone = history.Redo(keypad);
            ASSERT_TRUE(redone);
            window.layout = redone->layout;
            EXPECT_EQ(State(), after);
            EXPECT_EQ(Bytes(), bytesAfter);
            EXPECT_TRUE(history.ChangedSinceSave());
        }
        // Back to the start for the next change.
        ASSERT_TRUE(history.Undo(keypad));
        window.layout = before.layout;
    }
}

} // namespace
} // namespace tarvo
