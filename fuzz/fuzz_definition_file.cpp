// Reads arbitrary bytes as a definition file through the editor's loader, then
// writes the result back out; also feeds the bytes to the code text reader. Every
// macro must stay within its 100 bytes and hold only codes with a byte form.
#include "CodeText.h"
#include "FileIO.h"
#include "FuzzFile.h"
#include "MacroCodes.h"
#include "UserDataImage.h"

#include <cstdlib>
#include <string>

namespace {

class RecordingWindow final : public tarvo::WindowHooks {
  public:
    int GuiKeyLayout() const override { return layout; }
    void setGuiKeyLayout(int value) override { layout = value; }
    void ChangeGuiLayout(int) override {}
    void ChangesPending(bool) override {}
    void CopyDataToScreen(int) override {}
    void SelectLevelTab1() override {}
    void SetCaption(const std::string&) override {}
    void SetSavePath(const std::string&) override {}
    int layout = 48;
};

void CheckMacros(tarvo::TKeypadClass& keypad) {
    for (int key = 0; key < 48; ++key)
        for (int level = 0; level < 2; ++level) {
            keypad.setKey(static_cast<std::uint8_t>(key));
            keypad.setLevel(static_cast<std::uint8_t>(level));
            if (keypad.CodeCount() > 100)
                __builtin_trap();
            for (std::int32_t code : keypad.CurrentMacro().Values)
                if (code != tarvo::kEndMarker && !tarvo::IsVocabularyCode(code))
                    __builtin_trap();
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzFile file(".ckd");
    static const std::string folder =
        std::string("/tmp/tarvo-fuzz-settings-") + std::to_string(::getpid());

    tarvo::TKeypadClass keypad;
    RecordingWindow window;
    tarvo::FileIO io(keypad, window, tarvo::SettingsFolder(folder));
    io.LoadDefinitionFile(file.write(data, size));
    CheckMacros(keypad);
    const auto image = tarvo::UserDataImage(keypad, window.layout, io.Slots());
    if (image.size() > 28 + 48 * 208)
        __builtin_trap();

    tarvo::TKeypadClass parsed;
    tarvo::ParseCodeText(parsed, std::string_view(reinterpret_cast<const char*>(data), size));
    CheckMacros(parsed);
    return 0;
}
