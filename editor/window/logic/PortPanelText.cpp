/*
 * Turns the loader's port settings into the panel's text and colour. ReadLoaderPortSetting loads
 * the file on each call and keeps nothing, and DescribePort works on the values alone, so a caller
 * passes the result of the first to the second.
 */
#include "editor/window/logic/PortPanelText.h"

#include "common/IniFile.h"

namespace tarvo {

namespace {

constexpr std::string_view kPortSection = "Com Port Configuration";
constexpr const char* kHint = "Click \"Set Port\" to set the keypad COM port";

// The whole value must be the one letter; "USB" adds nothing.
std::string_view ConnectionSuffix(std::string_view comType) {
    if (comType == "U" || comType == "u")
        return " (USB)";
    if (comType == "R" || comType == "r")
        return " (DB9)";
    if (comType == "V" || comType == "v")
        return " (CDC)";
    return {};
}

} // namespace

LoaderPortSetting ReadLoaderPortSetting(const std::string& loaderIniPath) {
    const IniFile ini = IniFile::load(loaderIniPath);
    LoaderPortSetting setting;
    setting.comPort = ini.readInteger(kPortSection, "ComPort", 0);
    // The default "?" matches no connection letter, so a missing type shows the port number
    // without a suffix.
    setting.comType = ini.readString(kPortSection, "ComType", "?");
    return setting;
}

std::optional<PortPanelView> DescribePort(int comPort, std::string_view comType) {
    if (comPort < 0)
        return std::nullopt;
    if (comPort == 0)
        return PortPanelView{"Port: <not set>", PortPanelColour::Red, kHint};
    std::string text = "Port: COM" + std::to_string(comPort);
    text += ConnectionSuffix(comType);
    return PortPanelView{text, PortPanelColour::Green, kHint};
}

} // namespace tarvo
