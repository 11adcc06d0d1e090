#pragma once

// The keypad properties dialog's translations between its choices and the
// model's values, with no widgets involved.

#include "editor/model/KeypadClass.h"

#include <array>
#include <cstdint>
#include <optional>

namespace tarvo {

// Values of the dialog's HostType: the kind of the selected host mode.
inline constexpr std::int32_t kHostTypeSerial = 1;   // a virtual-serial mode
inline constexpr std::int32_t kHostTypeKeyboard = 2; // PC keyboard (USB HID)

// The three host mode radio buttons, top to bottom.
enum class HostMode { DefaultCdc, OstrelPro, Hid };

// The host mode button an OpMode selects: 0x20 OstrelPro, 0x30 HID, any other
// value (0x00 and 0x70 among them) the default CDC mode.
HostMode HostModeForOpMode(std::uint8_t opMode);
// The OpMode stored for a host mode button; 0x00 when none is selected.
std::uint8_t OpModeForHostMode(std::optional<HostMode> mode);
// kHostTypeKeyboard for the HID mode, kHostTypeSerial for the others.
std::int32_t HostTypeForHostMode(HostMode mode);
// Whether the CDC serial number can be edited in a host mode.
bool CdcSerialNoEditable(HostMode mode);

// Each LED group has one radio button per TLEDBehavior value; the button's
// index is the value.
inline constexpr int kLedChoiceCount = 7;

// Caption and visibility of one LED radio button.
struct LedChoiceLook {
    const char* caption;
    bool visible;
};

// How the seven LED choices look in the PC keyboard mode (keyboard true) or
// in the virtual-serial modes, where the last three have no function.
std::array<LedChoiceLook, kLedChoiceCount> LedChoiceLooks(bool keyboard);

// The LED choice that keeps a serial-mode choice's meaning in the keyboard
// mode: level indicator 1 -> 3, power indicator 3 -> 5, macro control 2 -> 4.
// Other indexes, and -1 for no choice, stay.
int MapLedToKeyboardMode(int index);
// The reverse: 3 -> 1, 5 -> 3, 4 -> 2; Caps Lock, Num Lock and Scroll Lock
// (1, 2, 6) have no serial-mode meaning and become 0 (LED off). Other
// indexes, and -1 for no choice, stay.
int MapLedToSerialMode(int index);

// The radio button index showing an LED behaviour; -1 (none) above 6.
int LedItemForBehavior(TLEDBehavior behavior);
// The behaviour a radio button index stands for; ledNone for no choice (-1).
TLEDBehavior LedBehaviorForItem(int index);

// The baud rate list: the item index is the model's BaudRate.
inline constexpr std::array<const char*, 9> kBaudRateItems = {
    "1200", "2400", "4800", "9600", "19.2k", "38.4k", "57.6k", "115.2k", "31.25k"};
// The item showing a BaudRate; -1 (none) for values past the list.
int BaudRateItem(std::uint8_t baudRate);
// The BaudRate stored for an item; no selection (-1) stores 255.
std::uint8_t BaudRateForItem(int item);

// The word format list, and the model's WordFormat value of each item.
inline constexpr std::array<const char*, 4> kWordFormatItems = {"8,N,1", "7,N,1", "7,E,1", "7,O,1"};
inline constexpr std::array<std::uint8_t, 4> kWordFormatValues = {8, 0, 2, 6};
// The item showing a WordFormat, by its bits: eight data bits (8) -> "8,N,1",
// else parity off (2 clear) -> "7,N,1", else odd (4) -> "7,O,1", else "7,E,1".
int WordFormatItem(std::uint8_t wordFormat);
// The WordFormat an item stores; nothing for no selection, which keeps the
// model's value.
std::optional<std::uint8_t> WordFormatForItem(int item);

// The keypad-wide values the dialog edits, as the model holds them: Apply
// marks the definition changed only when they differ before and after.
struct EditedProperties {
    int rollover = 0;
    int pacing = 0;
    int delay = 0;
    std::array<int, 3> leds{};
    int baud = 0;
    int wordFormat = 0;
    int opMode = 0;
    int serialNo = 0;

    friend bool operator==(const EditedProperties&, const EditedProperties&) = default;
};
EditedProperties EditedPropertiesOf(const TKeypadClass& keypad);

} // namespace tarvo
