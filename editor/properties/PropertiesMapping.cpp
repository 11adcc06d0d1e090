/*
 * Converts in both directions between what the properties dialog shows (button and list indexes, a
 * host mode) and the values the keypad model stores. Loading turns a stored value into an index,
 * where -1 means nothing to select, and saving turns the index back into a value. The functions
 * keep no state between calls. The two directions of a pair have to change together, or a value
 * that was loaded and applied untouched would come back different.
 */
#include "editor/properties/PropertiesMapping.h"

namespace tarvo {

namespace {

constexpr std::uint8_t kOpModeDefaultCdc = 0x00;
constexpr std::uint8_t kOpModeOstrelPro = 0x20;
constexpr std::uint8_t kOpModeHid = 0x30;

} // namespace

HostMode HostModeForOpMode(std::uint8_t opMode) {
    switch (opMode) {
    case kOpModeOstrelPro:
        return HostMode::OstrelPro;
    case kOpModeHid:
        return HostMode::Hid;
    // Any other value ends up as 0x00 once it is applied: a loaded 0x70 selects the default CDC
    // button, and OpModeForHostMode stores 0x00 for that button.
    default:
        return HostMode::DefaultCdc;
    }
}

std::uint8_t OpModeForHostMode(std::optional<HostMode> mode) {
    if (!mode)
        return kOpModeDefaultCdc;
    switch (*mode) {
    case HostMode::OstrelPro:
        return kOpModeOstrelPro;
    case HostMode::Hid:
        return kOpModeHid;
    case HostMode::DefaultCdc:
        break;
    }
    return kOpModeDefaultCdc;
}

std::int32_t HostTypeForHostMode(HostMode mode) {
    return mode == HostMode::Hid ? kHostTypeKeyboard : kHostTypeSerial;
}

bool CdcSerialNoEditable(HostMode mode) {
    return mode == HostMode::DefaultCdc;
}

std::array<LedChoiceLook, kLedChoiceCount> LedChoiceLooks(bool keyboard) {
    if (keyboard)
        return {{{"Led OFF", true},
                 {"Caps Lock", true},
                 {"Num Lock", true},
                 {"Level Indicator", true},
                 {"Macro Control", true},
                 {"Power Indicator", true},
                 {"Scroll Lock", true}}};
    return {{{"Led OFF", true},
             {"Level Indicator", true},
             {"Host/Macro Control", true},
             {"Power Indicator", true},
             {"Macro Control", false},
             {"Power Indicator", false},
             {"Scroll Lock", false}}};
}

// One call stands for one switch of mode. A serial choice 1 becomes 3, and a second call would
// move that 3 on to 5, which is another meaning.
int MapLedToKeyboardMode(int index) {
    switch (index) {
    case led_VSLevel_KBCaps:
        return led_VSPower_KBLevel;
    case led_VSPower_KBLevel:
        return led_KBPower;
    case led_VSHostMacro_KBNum:
        return led_KBMacro;
    default:
        return index;
    }
}

int MapLedToSerialMode(int index) {
    switch (index) {
    case led_VSPower_KBLevel:
        return led_VSLevel_KBCaps;
    case led_KBPower:
        return led_VSPower_KBLevel;
    case led_KBMacro:
        return led_VSHostMacro_KBNum;
    // Information is lost here: Caps Lock (1) becomes 0, and switching back to the keyboard mode
    // leaves it at 0.
    case led_VSLevel_KBCaps:
    case led_VSHostMacro_KBNum:
    case led_KBScroll:
        return ledNone;
    default:
        return index;
    }
}

int LedItemForBehavior(TLEDBehavior behavior) {
    return behavior < kLedChoiceCount ? static_cast<int>(behavior) : -1;
}

TLEDBehavior LedBehaviorForItem(int index) {
    return index < 0 ? ledNone : static_cast<TLEDBehavior>(index);
}

int BaudRateItem(std::uint8_t baudRate) {
    return baudRate < kBaudRateItems.size() ? static_cast<int>(baudRate) : -1;
}

std::uint8_t BaudRateForItem(int item) {
    // -1 wraps to 255, which is past the nine items, so BaudRateItem turns it back into -1 and the
    // list stays without a selection.
    return static_cast<std::uint8_t>(item);
}

// The order of the tests matters, because the parity bits count only with seven data bits. For 6
// (binary 0110), 8 is clear, 2 and 4 are set, so the item is 3, "7,O,1".
int WordFormatItem(std::uint8_t wordFormat) {
    if (wordFormat & 8)
        return 0;
    if (!(wordFormat & 2))
        return 1;
    if (wordFormat & 4)
        return 3;
    return 2;
}

std::optional<std::uint8_t> WordFormatForItem(int item) {
    if (item < 0 || item >= static_cast<int>(kWordFormatValues.size()))
        return std::nullopt;
    return kWordFormatValues[static_cast<std::size_t>(item)];
}

// The values are matched to the fields of EditedProperties by position, so both orders must stay
// the same.
EditedProperties EditedPropertiesOf(const TKeypadClass& keypad) {
    return {keypad.KeyRollOver(),
            keypad.CharacterPacing(),
            keypad.DownloadDelay(),
            {keypad.LED1Behavior(), keypad.LED2Behavior(), keypad.LED3Behavior()},
            keypad.BaudRate(),
            keypad.WordFormat(),
            keypad.OpMode(),
            keypad.CdcSerialNo()};
}

} // namespace tarvo
