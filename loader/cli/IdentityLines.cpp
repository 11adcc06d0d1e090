/*
 * Builds the labelled lines that describe an identified keypad, from the texts of the window's
 * boxes, the identification and the port settings. IdentityLines picks one of two layouts, USB
 * bootloader or serial keypad, and returns an empty string when neither applies. Each line goes
 * through AddLine, which drops those without a value, so callers need not test for empty boxes.
 */
#include "loader/cli/IdentityLines.h"

#include "loader/app/KeypadLetters.h"

#include <string_view>

namespace tarvo {

namespace {

const std::string& Box(const KeypadBoxTexts& boxes, KeypadBox box) {
    return boxes[static_cast<std::size_t>(box)];
}

// Cuts trailing spaces and NUL characters only. The result points into the caller's text and must
// not outlive it.
std::string_view TrimmedRight(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0'))
        text.remove_suffix(1);
    return text;
}

// The box text without the window's label in front ("Connection type = ").
std::string_view Unlabelled(std::string_view text, std::string_view label) {
    if (text.starts_with(label))
        text.remove_prefix(label.size());
    return text;
}

void AddLine(std::string& lines, std::string_view label, std::string_view value) {
    value = TrimmedRight(value);
    if (value.empty())
        return;
    std::string line(label);
    line += ':';
    // Values start in column 14: "Port:" gets eight blanks. resize would also cut a longer label,
    // so a label may have at most 11 characters to keep its colon and one blank; "User memory"
    // just fits.
    line.resize(13, ' ');
    line += value;
    lines += line + '\n';
}

// An unknown layout gives an empty text, and the model line then leaves the key count out.
std::string KeyCountText(std::uint8_t layout) {
    switch (layout) {
    case 1:
        return "24";
    case 2:
        return "48";
    default:
        return {};
    }
}

} // namespace

std::string IdentityLines(const IdentityFacts& facts) {
    const KeypadIdentification& id = facts.identification;
    const KeypadBoxTexts& boxes = facts.boxes;
    std::string lines;
    // Tested before the serial conditions because this case does not depend on the COM port
    // settings.
    if (id.ConnType == kBootloaderLetter) {
        AddLine(lines, "Port", "USB");
        AddLine(lines, "Connection", "USB bootloader");
        AddLine(lines, "Model", Box(boxes, KeypadBox::Version2));
        // The same box is labelled "Firmware" here but "Version" for a serial keypad, which has a
        // firmware box of its own.
        AddLine(lines, "Firmware", Box(boxes, KeypadBox::Version1));
        AddLine(lines, "Bootloader", Box(boxes, KeypadBox::Bootloader));
        return lines;
    }
    // A letter left from before (no serial query ran this time) is no answer.
    if (!IsSerialKeypadLetter(id.ConnType) || facts.settings.ComPort == 0 || !id.PortOpened)
        return lines;

    const std::string port = "COM" + std::to_string(facts.settings.ComPort);
    // Gives for example "COM3 = /dev/ttyUSB0, 9600 baud", or "COM3 = (no device), 9600 baud" when
    // no device is known.
    AddLine(lines, "Port",
            port + " = " + facts.portDevice.value_or("(no device)") + ", " +
                std::to_string(facts.settings.BaudRate) + " baud");
    AddLine(lines, "Connection", Unlabelled(Box(boxes, KeypadBox::ComPort2), "Connection type = "));
    // Trimmed before the key count is added, since AddLine trims only the end of the whole value.
    // With layout 2 an empty model gives "48 keys", without a leading comma.
    const std::string_view model = TrimmedRight(Box(boxes, KeypadBox::Version2));
    const std::string keys = KeyCountText(id.KeyLayout);
    std::string modelLine(model);
    if (!keys.empty())
        modelLine += (modelLine.empty() ? "" : ", ") + keys + " keys";
    AddLine(lines, "Model", modelLine);
    AddLine(lines, "Version", Box(boxes, KeypadBox::Version1));
    AddLine(lines, "Firmware", Box(boxes, KeypadBox::Firmware));
    AddLine(lines, "Bootloader", Box(boxes, KeypadBox::Bootloader));
    AddLine(lines, "User memory", Box(boxes, KeypadBox::NV));
    return lines;
}

} // namespace tarvo
