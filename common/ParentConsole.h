#pragma once

namespace tarvo {

// A Windows program built to open a window starts without a console of its own.
// When it does command-line work instead (started from cmd.exe or PowerShell
// with --cli, --export, --help and the like), it writes to the console of the
// shell that started it: the standard streams that lead nowhere are connected
// to that console. Streams already redirected to a file or a pipe stay as they
// are. Nothing happens when there is no parent console, nor on other systems,
// where the streams are the terminal's from the start.
void UseParentConsole();

// The standard streams UseParentConsole connects to the parent's console:
// those that lead nowhere. None when all three lead somewhere already, in which
// case it attaches to no console at all.
struct ConsoleStreams {
    bool in = false;
    bool out = false;
    bool err = false;
    bool any() const { return in || out || err; }
    bool operator==(const ConsoleStreams&) const = default;
};
ConsoleStreams StreamsToConnect(bool inLeads, bool outLeads, bool errLeads);

} // namespace tarvo
