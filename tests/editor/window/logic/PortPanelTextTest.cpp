/*
 * Checks what the port panel shows and where its values come from. DescribePort turns a port
 * number and a type letter into text, colour and hint, and ReadLoaderPortSetting reads such a pair
 * from the loader's settings file. The two are tested apart, each with its own table.
 */
#include "editor/window/logic/PortPanelText.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace tarvo {
namespace {

const char kHint[] = "Click \"Set Port\" to set the keypad COM port";

TEST(PortPanelText, DescribesThePort) {
    struct Case {
        int port;
        const char* type;
        const char* text;
        PortPanelColour colour;
    };
    const Case cases[] = {
        {3, "U", "Port: COM3 (USB)", PortPanelColour::Green},
        {3, "u", "Port: COM3 (USB)", PortPanelColour::Green},
        {3, "R", "Port: COM3 (DB9)", PortPanelColour::Green},
        {3, "r", "Port: COM3 (DB9)", PortPanelColour::Green},
        {3, "V", "Port: COM3 (CDC)", PortPanelColour::Green},
        {12, "v", "Port: COM12 (CDC)", PortPanelColour::Green},
        // The letters of other connections, and anything longer, add nothing.
        {3, "D", "Port: COM3", PortPanelColour::Green},
        {3, "?", "Port: COM3", PortPanelColour::Green},
        {3, "", "Port: COM3", PortPanelColour::Green},
        {3, "USB", "Port: COM3", PortPanelColour::Green},
        {0, "U", "Port: <not set>", PortPanelColour::Red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<PortPanelView> view = DescribePort(c.port, c.type);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->text, c.text);
        EXPECT_EQ(view->colour, c.colour);
        EXPECT_EQ(view->hint, kHint);
    }
    // Port 0 still gives a view, "<not set>" in red, but -1 gives none at all.
    EXPECT_FALSE(DescribePort(-1, "U"));
}

TEST(PortPanelText, ReadsTheLoaderSettingsFile) {
    struct Case {
        const char* content; // nullptr: no file
        int port;
        const char* type;
    };
    // A missing file, section or entry gives port 0 and type "?". An entry that is there but empty
    // gives an empty type, and a port that is no number gives 0. Section and entry names match in
    // either case.
    const Case cases[] = {
        {nullptr, 0, "?"},
        {"[Com Port Configuration]\r\nComPort=3\r\nComType=u\r\n", 3, "u"},
        {"[com port configuration]\r\ncomport=-1\r\n", -1, "?"},
        {"[Com Port Configuration]\r\nComPort=x\r\nComType=\r\n", 0, ""},
        {"[Other]\r\nComPort=3\r\n", 0, "?"},
    };
    test::TempFolder folder;
    const std::string path = folder.file("TarvoLoad.ini");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content ? c.content : "no file");
        // The cases share one path, so the file of the case before has to go, or the case without
        // a file would read it.
        std::remove(path.c_str());
        if (c.content != nullptr)
            test::writeBytes(path, c.content);
        const LoaderPortSetting setting = ReadLoaderPortSetting(path);
        EXPECT_EQ(setting.comPort, c.port);
        EXPECT_EQ(setting.comType, c.type);
    }
}

} // namespace
} // namespace tarvo
