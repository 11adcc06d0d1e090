#pragma once

#include "common/AtomicFile.h"
#include "common/SettingsFolder.h"
#include "editor/files/LevelKeySlots.h"
#include "editor/files/WarnedResult.h"
#include "editor/files/WindowHooks.h"
#include "editor/model/KeypadClass.h"

#include <string>
#include <string_view>

namespace tarvo {

// How the .hex file beside a definition stands against the image a save of
// the definition would write there.
enum class ImageFileState {
    Current,   // byte for byte what a save would write
    Missing,   // no file at that path
    Different, // another image, a cut one, or not an image at all
    Unreadable // there, but not a regular file or not readable
};

// Reads and writes definition files (.ckd) for the editor's one model, and
// writes the user data image beside them as a .hex file. Talks to the main
// window only through its hooks. Keeps, between calls, the level keys the last
// successful save noted, for the image that follows it.
class FileIO {
  public:
    // `keypad` and `window` are not owned and must outlive the FileIO. The
    // loader settings file is looked for in `settings`.
    FileIO(TKeypadClass& keypad, WindowHooks& window, SettingsFolder settings);

    // Reads the definition file at `path` into the model and brings the window
    // up to date: caption "KeywrightTarvo - <file name>", the "Level 1" tab,
    // key 0 on level 1 shown with the cursor behind its last code, the
    // definition marked unchanged, `path` as the save path, then the layout
    // the file asks for. A path with no file behind it does nothing at all.
    // The file is read into a fresh model first; when the path cannot be
    // looked up ("Unable to read <path>: <reason>": a folder on the way that
    // may not be searched, a loop of links), the file cannot be read (it is no
    // regular file, is larger than kMaxDefinitionFileBytes, holds bytes no
    // definition holds), or a section is no key section ("<path>: [<section>]
    // is not a key section", long names cut short), the result says so and
    // the model and the window stay as they were. A file that mixes UTF-8 with
    // other text is read and the result's warning says so.
    WarnedResult LoadDefinitionFile(const std::string& path);

    // Writes the model to the definition file at `path` for the window's key
    // layout, keeping whatever else the file holds, and notes the level keys
    // for WriteUserDataImage. On success sets the caption and marks the
    // definition unchanged. On failure the old file is left whole, the window
    // is not touched and the noted level keys stay as they were. A file that is
    // there but cannot be read as a definition is not written over.
    Result SaveDefinitionFile(const std::string& path);

    // Writes the image of the model for the window's key layout, with the
    // noted level keys, to the hex file at `path`, replacing it whole, then
    // passes the download delay on to the loader settings file. When the hex
    // file cannot be written the old one is left whole and the loader settings
    // file is not touched. A loader settings file that cannot be updated leaves
    // the export a success, with the reason as its warning.
    WarnedResult WriteUserDataImage(const std::string& path);

    // What the Save commands do: writes the definition to `path` as
    // SaveDefinitionFile does, then its image to the .hex path beside it, then
    // passes the download delay on. A .hex path that may not be written (see
    // resolveSaveTarget) refuses the save before anything is written. The definition is marked
    // unchanged only once both files are written; when the image fails after the definition was
    // written, the caption names the new definition and the definition stays marked changed. A
    // loader settings file that cannot be updated leaves the save a success, with the reason as its
    // warning.
    WarnedResult SaveDefinitionAndImage(const std::string& path);

    // Compares the hex file at `path` with the image a save of the model
    // would write now, for the window's key layout. Writes nothing.
    ImageFileState CheckUserDataImage(const std::string& path);

    // Writes the image a save of the model would write to the hex file at
    // `path`, as the save does (the level keys noted anew), unless the file
    // holds it already; the loader settings file is not touched.
    Result RefreshUserDataImage(const std::string& path);

    // Appends the codes of a code text to the current macro (see the free
    // function of CodeText.h).
    void ParseCodeText(std::string_view text);

    // The level keys as the last successful save noted them (all 0x80 before
    // the first save).
    const LevelKeySlots& Slots() const { return slots_; }
    // Notes the level keys of the model for the window's layout without writing
    // anything, as a save would.
    void NoteLevelKeys();

  private:
    // SaveDefinitionFile without touching the changed mark.
    Result WriteDefinitionFile(const std::string& path);
    // The hex file alone, without the loader settings file.
    Result WriteImageFile(const std::string& path);
    // The text of the hex file a save of the model writes now.
    std::string SavedImageText();

    TKeypadClass& keypad_;
    WindowHooks& window_;
    SettingsFolder settings_;
    LevelKeySlots slots_;
};

// What the window tells about a hex file that is not Current, for the
// definition's hex file at `hexPath`; empty for Current.
std::string StaleImageNote(ImageFileState state, const std::string& hexPath);

// True when `path` names something other than a folder, as the "no file, do
// nothing" rule of LoadDefinitionFile sees it.
bool DefinitionFileExists(const std::string& path);

// Why `path` cannot be looked up, in the system's words ("Permission denied"
// for a folder on the way that may not be searched, "Too many levels of
// symbolic links" for a loop of links); empty when it can, and when there is
// simply nothing at the path.
std::string DefinitionPathProblem(const std::string& path);

} // namespace tarvo
