/*
 * Holds the wording and buttons of the message boxes in one constant table, indexed by LoaderBox.
 * Two small helpers fill in what the entries have in common, and BoxData hands out a reference
 * into the table, which stays valid for the whole run. Table and enum are tied by position only,
 * so an entry added to one needs its partner at the same place in the other.
 */
#include "loader/app/LoaderBoxes.h"

#include <array>
#include <cstddef>

namespace tarvo {

namespace {

// The default icon of Ok and the fixed one of OkCancel. An entry that wants another passes it to
// Ok, as the search failure does with None, or spells out its MessageBoxData, as the Yes/No
// question does.
constexpr MessageIcon W = MessageIcon::Warning;

constexpr MessageBoxData Ok(std::string_view text, std::string_view caption, MessageIcon icon = W) {
    return {text, caption, icon, MessageButtons::Ok, MessageAnswer::Ok};
}
// OK is the default button, also for the erase and flash confirmations.
constexpr MessageBoxData OkCancel(std::string_view text, std::string_view caption) {
    return {text, caption, W, MessageButtons::OkCancel, MessageAnswer::Ok};
}

constexpr std::string_view kCableConflict = "TarvoLoad: Possible Cable Conflict";

// In the order of LoaderBox.
constexpr std::array kBoxes = {
    Ok("Download aborted! There is no key data to send.", "TarvoLoad: Download Note"),
    OkCancel("You are attempting to download a USB Virtual COM host setting to a keypad "
             "currently connected via RS232. The keypad will remain RS232 unless you later "
             "substitute a USB cable for the RS232 one. Continue?",
             kCableConflict),
    OkCancel("You are attempting to download a USB CDC Virtual COM host setting to a keypad "
             "currently connected via RS232. The keypad will remain RS232 unless you later "
             "substitute a USB cable for the RS232 one. Continue?",
             kCableConflict),
    OkCancel("You are attempting to download a USB HID Keyboard host setting to a keypad "
             "currently connected via RS232. The keypad will remain RS232 unless you later "
             "substitute a USB cable for the RS232 one. Continue?",
             kCableConflict),
    OkCancel("You are attempting to download an RS232 (DB9) Keyboard host setting to a keypad "
             "currently connected via USB. The keypad will remain USB unless you later "
             "substitute an RS232 cable for the USB one. Continue?",
             kCableConflict),
    Ok("Key data cannot be downloaded to the Bootloader. \r\nPut your keypad in normal mode.",
       "TarvoLoad: Download Aborted"),
    Ok("Flash upgrades must be performed over USB only!", "TarvoLoad: Flash Update Note"),
    Ok("Your Keypad does not support flash upgrade.", "TarvoLoad: Version Not Compatible"),
    Ok("File version of UPG file missing!", "TarvoLoad: File read issue"),
    MessageBoxData{"Your device needs to be in Bootloader mode.\r\nWould you like to activate it?",
                   "TarvoLoad: Flash Update Note", MessageIcon::Question, MessageButtons::YesNo,
                   MessageAnswer::Yes},
    OkCancel("Flash update takes approximately 30 seconds. Do NOT disconnect or power down your "
             "Keypad while the flash programming is in progress!",
             "Firmware Upgrade"),
    Ok("You must open a file before you can download!", "Keypad Download"),
    Ok("No serial keypad found!\r\nPlease attach and \"ping\" your serial Quillon.",
       "TarvoLoad: Erase Settings Note"),
    OkCancel("Erase USER Memory/Settings?", "Confirm Keypad Erase"),
    Ok("No keypad found!\r\nPlease attach and \"ping\" your Quillon.",
       "TarvoLoad: Reboot Settings Note"),
    Ok("Could not locate Keypad on COM1 through COM16.", "TarvoLoad Search Failed",
       MessageIcon::None),
};

// Catches a missing or extra entry, but not two swapped ones. SearchFailed must stay the last
// enumerator: its value 15 plus one gives the 16 entries.
static_assert(kBoxes.size() == static_cast<std::size_t>(LoaderBox::SearchFailed) + 1);

} // namespace

// The value is used as the index directly, so it must be one of the named enumerators.
const MessageBoxData& BoxData(LoaderBox box) {
    return kBoxes[static_cast<std::size_t>(box)];
}

} // namespace tarvo
