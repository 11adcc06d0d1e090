// Reads arbitrary bytes as a definition file through the editor's loader, then
// writes the result back out; also feeds the bytes to the code text reader. Every
// macro must stay within its 100 bytes and hold only codes with a byte form.
#include "CodeText.h"
#include "FileIO.h"
#include "FuzzFile.h"
#include "LayoutOnlyWindow.h"
#include "MacroCodes.h"
#include "UserDataImage.h"

#include <cstdlib>
#include <string>

namespace {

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
    tarvo::LayoutOnlyWindow window(48);
    tarvo::FileIO io(keypad, window, tarvo::SettingsFolder(folder));
    io.LoadDefinitionFile(file.write(data, size));
    CheckMacros(keypad);
    const auto image = tarvo::UserDataImage(keypad, window.GuiKeyLayout(), io.Slots());
    if (image.size() > 28 + 48 * 208)
        __builtin_trap();

    tarvo::TKeypadClass parsed;
    tarvo::ParseCodeText(parsed, std::string_view(reinterpret_cast<const char*>(data), size));
    CheckMacros(parsed);
    return 0;
}
