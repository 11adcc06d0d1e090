/*
 * Holds one keypad's macros and settings and edits the macro that fKey and fLevel select.
 * InsertKey samples the keyboard state, checks for room, lets ChooseCode turn the value into a
 * code and hands that to InsertCode; InsertByte skips the choice and enters its value as it is.
 * Counting and byte conversion stop at the first end marker, so an edit must leave only end
 * markers behind the last code. Room is counted in bytes, not codes.
 */
#include "editor/model/KeypadClass.h"

#include "editor/model/CodeDisplay.h"
#include "editor/model/KeyCodeTable.h"
#include "editor/model/MacroCodes.h"
#include "editor/model/TypedCharacter.h"

#include <algorithm>
#include <optional>

namespace tarvo {

namespace {

// Caps Lock is left out on purpose: a latch holding only Caps Lock still lets a key without a
// shift code enter its plain code.
constexpr std::uint8_t kAnyModifierMask = kLatchLShift | kLatchRShift | kLatchCtrlMask; // 0x0F

// The key that types "@" with Shift.
const int kAtSignKey = KeyNumberOfCharacter(U'@');

// The control code Ctrl gives with the key whose unshifted code is b; the
// letters give 1..26 and a few punctuation keys have codes of their own.
std::int32_t ControlCode(std::int32_t b) {
    // Code 97 gives 1 and 122 gives 26. Other codes can come out negative, such as 49 giving -47,
    // which ChooseCode takes as no control code.
    switch (b) {
    case 13:
        return 10;
    case 45:
        return 31;
    case 50:
        return 0;
    case 54:
        return 30;
    case 91:
        return 27;
    case 92:
        return 28;
    case 93:
        return 29;
    default:
        return b - 96;
    }
}

// The code InsertKey enters for value, or nothing.
std::optional<std::int32_t> ChooseCode(std::int32_t value, std::uint8_t latch, bool shift,
                                       bool ctrl) {
    if (IsDelayCode(value))
        return value;
    // Tested before the key table, so the shifted key gives the literal prefix 0x4040. The latch
    // is passed as 0 because a latched Ctrl would make TypedCharacterEntry answer with the key
    // number instead of the code.
    if (value == kAtSignKey && shift) // "@" typed on its key
        return TypedCharacterEntry(U'@', 0).value;
    if (IsCommandCode(value))
        return value;
    // Too large for a key number but still a byte, so it stands for itself.
    if (value >= kKeyCodeCount && value <= 0xFF)
        return value;
    // Delay and command codes have returned above, so what is left here is a character: U+20AC,
    // the euro sign, enters as 0x80.
    if (value > 0xFF) {
        // A typed character beyond Latin-1 enters as the grid enters it: its
        // Windows-1252 byte, when it has one; it never enters as it is.
        const TypedEntry entry = TypedCharacterEntry(static_cast<char32_t>(value), latch);
        if (entry.kind != TypedEntry::Kind::Code)
            return std::nullopt;
        return entry.value;
    }
    const TKeyCodeRow* row = FindKeyCodeRow(value);
    if (row == nullptr)
        return std::nullopt;
    // Shift wins over Ctrl: with both in effect, a key that has a shift code enters that one.
    if (shift && row->ShiftCode >= 0)
        return row->ShiftCode;
    // A latched Shift on a key without a shift code does not fall back to the plain code; Shift or
    // Caps Lock of the PC keyboard alone does.
    if ((latch & kAnyModifierMask) == 0 && row->Code >= 0)
        return row->Code;
    if (ctrl && row->Code >= 0) {
        const std::int32_t c = ControlCode(row->Code);
        // Zero counts as a code: the key with code 50 gives 0 under Ctrl.
        if (c >= 0)
            return c;
    }
    return std::nullopt;
}

} // namespace

TKeypadClass::TKeypadClass() {
    Initialize();
}

// Only the pointer is kept, so the source must outlive the model or be replaced through
// setKeyboardState.
TKeypadClass::TKeypadClass(const KeyboardStateSource* keyboard) : keyboard_(keyboard) {
    Initialize();
}

void TKeypadClass::Initialize() {
    // Each key copied from one empty key rather than made anew: a file read
    // starts here, and the model is large.
    static const TKeyDataRec kEmpty;
    for (TKeyDataRec& key : keys)
        key = kEmpty;
    fKey = 0;
    fLevel = 0;
    // The constructors run this after the member initialisers, so a changed default must be
    // changed here to take effect.
    fDownloadDelay = 10;
    fKeyRollOver = 2;
    fCharacterPacing = 2;
    fLED1Behavior = led_VSPower_KBLevel;
    fLED2Behavior = ledNone;
    fLED3Behavior = ledNone;
    fBaudRate = 3;
    fWordFormat = 8;
    fCmdPrefix = 0x40;
    fOpMode = 0;
    fCdcSerialNo = 1;
}

void TKeypadClass::setKey(std::uint8_t value) {
    // Keeps fKey a valid index, which the unchecked array access in CurrentMacro and Current
    // relies on.
    if (value < kKeyCount)
        fKey = value;
}

void TKeypadClass::setLevel(std::uint8_t value) {
    if (value < kLevelCount)
        fLevel = value;
}

void TKeypadClass::setKeyData(std::uint8_t key, const TKeyDataRec& data) {
    if (key < kKeyCount)
        keys[key] = data;
}

const TMacroData& TKeypadClass::CurrentMacro() const {
    return keys[fKey].Macro[fLevel];
}

std::uint8_t TKeypadClass::NumOfElements() const {
    const auto& values = CurrentMacro().Values;
    // The count fits the returned byte as long as at least one of the 256 entries is an end
    // marker.
    const auto end = std::find(values.begin(), values.end(), kEndMarker);
    return static_cast<std::uint8_t>(end - values.begin());
}

// Adds up the byte size of each code: a plain byte, a delay and an LED command make 1 + 3 + 2 = 6.
std::int32_t TKeypadClass::CodeCount() const {
    const auto& values = CurrentMacro().Values;
    std::int32_t count = 0;
    for (std::int32_t code : values) {
        if (code == kEndMarker)
            break;
        count += CodeByteCount(code);
    }
    return count;
}

std::uint8_t TKeypadClass::PercentUsed() const {
    return static_cast<std::uint8_t>(CodeCount() * 100 / kMacroCapacity);
}

std::vector<std::uint8_t> TKeypadClass::MacroBytes() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kMacroCapacity);
    for (std::int32_t code : CurrentMacro().Values) {
        if (code == kEndMarker)
            break;
        AppendCodeBytes(code, fCmdPrefix, bytes);
    }
    return bytes;
}

std::string TKeypadClass::MakeCodes() const {
    return BytesToCodeText(MacroBytes());
}

void TKeypadClass::InsertCode(std::int32_t& position, std::int32_t code) {
    auto& values = Current().Values;
    const std::int32_t count = NumOfElements();
    // An out-of-range position is pulled to the nearest end, so a large one appends. Inserting 9
    // at 1 into 5, 6 gives 5, 9, 6 and leaves position at 2, ready for the next code.
    position = std::clamp(position, 0, count);
    // The capacity of 100 bytes keeps a macro far below 256 codes, so the
    // last entry is always the end marker and can be shifted out.
    std::move_backward(values.begin() + position, values.end() - 1, values.end());
    values[static_cast<std::size_t>(position)] = code;
    ++position;
}

bool TKeypadClass::InsertKey(std::int32_t& position, std::int32_t value) {
    std::uint8_t latch = 0;
    bool systemCaps = false;
    bool systemShift = false;
    if (keyboard_ != nullptr) {
        latch = keyboard_->GetModifiers();
        systemCaps = keyboard_->SystemCapsLockOn();
        systemShift = keyboard_->SystemShiftDown();
    }
    // Caps Lock acts as a full Shift for every key, not just letters, and does not cancel a held
    // Shift. Ctrl below comes from the latch alone.
    const bool shift = (latch & kLatchShiftMask) != 0 || systemCaps || systemShift;
    const bool ctrl = (latch & kLatchCtrlMask) != 0;

    // Room is judged before the code is chosen, so a full macro returns false even for a value
    // that would enter nothing. At 98 bytes a command still fits, while a delay would make 101.
    std::int32_t expected = 1;
    if (IsDelayCode(value))
        expected = 3;
    else if (IsCommandCode(value) || (value == kAtSignKey && shift))
        expected = 2;
    if (CodeCount() + expected > kMacroCapacity)
        return false;

    const std::optional<std::int32_t> code = ChooseCode(value, latch, shift, ctrl);
    if (code)
        InsertCode(position, *code);
    return true;
}

bool TKeypadClass::InsertByte(std::int32_t& position, std::int32_t value) {
    if (CodeCount() + CodeByteCount(value) > kMacroCapacity)
        return false;
    // Also keeps out -1, which would cut the macro short at that position.
    if (IsVocabularyCode(value))
        InsertCode(position, value);
    return true;
}

bool TKeypadClass::RemoveKey(std::uint8_t position) {
    if (position >= NumOfElements())
        return false;
    auto& values = Current().Values;
    // Moves the whole tail down, end markers included; the last entry is then set again because
    // the move leaves its old value there.
    std::move(values.begin() + position + 1, values.end(), values.begin() + position);
    values.back() = kEndMarker;
    return true;
}

std::int32_t TKeypadClass::ReadLastKey() const {
    const std::uint8_t count = NumOfElements();
    // A macro ending in code 0 gives 0 as well, so only NumOfElements tells it from an empty one.
    return count == 0 ? 0 : CurrentMacro().Values[count - 1U];
}

std::string TKeypadClass::GetDisplayValue(std::int32_t index) const {
    if (index < 0 || index >= kMacroValueCount)
        return " ";
    return CodeDisplayText(CurrentMacro().Values[static_cast<std::size_t>(index)], bViewInHex);
}

TSetModifierKeys TKeypadClass::GetModifierSet(std::uint8_t /*index*/) const {
    return {};
}

bool TKeypadClass::SetMacroName(const std::string& value) {
    Current().Name = value;
    return true;
}

} // namespace tarvo
