// Reads arbitrary bytes as a definition file into the editor's model, from
// memory, and turns the result into its user data image and its listing; also
// feeds the bytes to the code text reader. Every macro must stay within its
// 100 bytes and hold only codes with a byte form, the loader must read the
// image's hex file back whole, with either line end, and the listing must
// hold no control character but its line ends.
#include "common/IniFile.h"
#include "editor/files/CodeText.h"
#include "editor/files/DefinitionFile.h"
#include "editor/files/DefinitionListing.h"
#include "editor/files/LevelKeySlots.h"
#include "editor/files/UserDataImage.h"
#include "editor/model/MacroCodes.h"
#include "loader/files/UserDataFileReader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// The checks below are the harness's, not the code under test: their branches
// say nothing about the input, so the fuzzer's coverage leaves them out.
#if defined(__clang__)
#define HARNESS_CHECK __attribute__((no_sanitize("coverage")))
#else
#define HARNESS_CHECK
#endif

// Every macro holds codes with a byte form up to its first end marker, nothing
// but end markers behind it, and at most 100 bytes.
HARNESS_CHECK void CheckMacros(const tarvo::TKeypadClass& keypad) {
    static const auto kUnused = [] {
        std::array<std::int32_t, tarvo::kMacroValueCount> values;
        values.fill(tarvo::kEndMarker);
        return values;
    }();
    for (std::uint8_t key = 0; key < tarvo::kKeyCount; ++key)
        for (const tarvo::TMacroData& macro : keypad.KeyData(key).Macro) {
            const auto& values = macro.Values;
            std::size_t count = 0;
            std::int32_t bytes = 0;
            for (; count < values.size() && values[count] != tarvo::kEndMarker; ++count) {
                if (!tarvo::IsVocabularyCode(values[count]))
                    __builtin_trap();
                bytes += tarvo::CodeByteCount(values[count]);
            }
            // The rest is compared in one piece: it is most of the macro.
            if (bytes > tarvo::kMacroCapacity ||
                std::memcmp(values.data() + count, kUnused.data(),
                            (values.size() - count) * sizeof(std::int32_t)) != 0)
                __builtin_trap();
        }
}

// The loader reads the image's hex file as the image, whatever the macros hold,
// with CR LF line ends as the editor writes them and with LF alone.
HARNESS_CHECK void CheckImageReadsBack(const std::vector<std::uint8_t>& image, int keys) {
    // Both texts are held from input to input: a fresh 60 kB buffer per input
    // costs more than reading it.
    static std::string crlf;
    static std::string lf;
    crlf.clear();
    tarvo::AppendHexFileText(image, crlf);
    // The same lines without their CR: five of every six bytes.
    lf.resize(crlf.size() / 6 * 5);
    for (std::size_t line = 0; line < crlf.size() / 6; ++line) {
        std::memcpy(lf.data() + line * 5, crlf.data() + line * 6, 4);
        lf[line * 5 + 4] = '\n';
    }
    for (const std::string_view text : {std::string_view(crlf), std::string_view(lf)}) {
        static tarvo::UserDataBuffer buffer;
        buffer.byteCount = 0;
        if (tarvo::ReadUserDataBytes(text, buffer) != keys ||
            buffer.byteCount != static_cast<int>(image.size()) ||
            !std::equal(image.begin(), image.end(), buffer.bytes.begin()))
            __builtin_trap();
    }
}

// The listing is safe on a terminal: no control character, no C1 control.
HARNESS_CHECK void CheckListing(const std::string& listing) {
    for (std::size_t i = 0; i < listing.size(); ++i) {
        const auto byte = static_cast<unsigned char>(listing[i]);
        if ((byte < 0x20 && byte != '\n') || byte == 0x7F)
            __builtin_trap();
        if (byte == 0xC2 && i + 1 < listing.size() &&
            static_cast<unsigned char>(listing[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(listing[i + 1]) <= 0x9F)
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // One model for every input: ReadDefinition starts with Initialize, and
    // building the 100 kB model anew was a large part of each input's cost.
    static tarvo::TKeypadClass keypad;
    const tarvo::DefinitionReadResult read =
        tarvo::ReadDefinition(tarvo::IniFile::fromBytes(bytes), keypad);
    CheckMacros(keypad);
    if (read.ok) {
        const auto image =
            tarvo::UserDataImage(keypad, read.layout, tarvo::NoteLevelKeys(keypad, read.layout));
        if (image.size() > 28 + 48 * 208)
            __builtin_trap();
        // Records are found by their prefix 0x40; with another prefix the
        // loader finds no keys, as the file format says.
        if (keypad.CmdPrefix() == 0x40)
            CheckImageReadsBack(image, tarvo::KeyCountOf(read.layout));
        CheckListing(tarvo::DefinitionListing(keypad, read.layout));
    }

    // The code text reader fills the current macro of an otherwise new model.
    static tarvo::TKeypadClass parsed;
    static const tarvo::TKeyDataRec kEmptyKey;
    parsed.setKeyData(0, kEmptyKey);
    tarvo::ParseCodeText(parsed, bytes);
    CheckMacros(parsed);
    return 0;
}
