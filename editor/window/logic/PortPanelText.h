#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// The keypad port as the editor's port panel shows it, from the keys the port
// chooser leaves in the loader settings file.
struct LoaderPortSetting {
    int comPort = 0;           // "ComPort"; 0 when missing
    std::string comType = "?"; // "ComType"; "?" when missing
};

// Reads section "Com Port Configuration" of the loader settings file afresh; a
// missing file gives the defaults.
LoaderPortSetting ReadLoaderPortSetting(const std::string& loaderIniPath);

enum class PortPanelColour { Green, Red };

struct PortPanelView {
    std::string text;
    PortPanelColour colour = PortPanelColour::Red;
    std::string hint;
};

// What the panel shows for a port number and connection letter: "Port: COM3"
// in green with " (USB)", " (DB9)" or " (CDC)" for the letters U, R and V in
// either case (any other letter adds nothing), "Port: <not set>" in red for 0,
// and nothing for a negative number (the panel keeps what it showed).
std::optional<PortPanelView> DescribePort(int comPort, std::string_view comType);

} // namespace tarvo
