/*
 * Reads the keypad model and produces the words for each key's insert, which the sheet layout then
 * places. A level's name wins over its macro, and a macro is turned into text code by code up to a
 * fixed number of codes.
 */
#include "editor/labels/KeyLabelText.h"

#include "editor/labels/TextFit.h"

#include "editor/model/CodeDisplay.h"
#include "editor/model/KeypadClass.h"

#include <cstddef>

namespace tarvo::labels {

namespace {

// A macro in the grid's text view: single characters run together as the
// text they type, named codes ("CR", "Dly 200", "Led1 On") stand apart.
std::string MacroText(const TMacroData& macro) {
    std::string text;
    bool lastWasWord = false;
    int shown = 0;
    for (const std::int32_t code : macro.Values) {
        // A negative code marks the end of the macro.
        if (code < 0)
            break;
        // Tested before a code is added, so a macro of exactly 12 codes gets no ellipsis and a
        // thirteenth code brings it.
        if (shown == kMacroCodesShown) {
            text += kEllipsis;
            break;
        }
        const std::string display = CodeDisplayText(code, false);
        // One character, whatever its UTF-8 length: a lead byte and its
        // continuation bytes.
        std::size_t characters = 0;
        for (const char byte : display)
            characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
        // A display text of any length but one character counts as a word. The codes a, b, CR, c
        // give "ab CR c".
        const bool word = characters != 1;
        if (!text.empty() && (word || lastWasWord))
            text += ' ';
        text += display;
        lastWasWord = word;
        ++shown;
    }
    return text;
}

std::string LevelText(const TMacroData& macro) {
    return macro.Name.empty() ? MacroText(macro) : macro.Name;
}

} // namespace

std::vector<KeyLabelText> KeyLabelTexts(const TKeypadClass& keypad, int layout) {
    std::vector<KeyLabelText> texts;
    for (int key = 0; key < KeyCountOf(layout); ++key) {
        // The model counts keys from 0, the printed numbers from 1.
        const TKeyDataRec& data = keypad.KeyData(static_cast<std::uint8_t>(key));
        KeyLabelText text;
        text.key = key + 1;
        // `levelTwo` stays empty here, which later gives the text the whole insert with no
        // divider.
        if (data.KeyType == ktShift || data.KeyType == ktToggle) {
            text.levelKey = true;
            text.levelOne = data.KeyType == ktShift ? "Shift Level" : "Toggle Level";
        } else {
            text.levelOne = LevelText(data.Macro[0]);
            text.levelTwo = LevelText(data.Macro[1]);
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

std::vector<KeyLabelText> BlankKeyLabelTexts(int layout) {
    // Only the numbers are filled in; the empty texts make the layout draw outlines and key
    // numbers alone.
    std::vector<KeyLabelText> texts(static_cast<std::size_t>(KeyCountOf(layout)));
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i].key = static_cast<int>(i) + 1;
    return texts;
}

} // namespace tarvo::labels
