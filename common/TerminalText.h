#pragma once

#include <string>
#include <string_view>

namespace tarvo {

// Text for a terminal that may hold bytes from outside: a file's title line,
// what a keypad or its bootloader sent, a path. Line feeds stay; every other
// control character (C0, DEL and the C1 range, which terminals take as the
// start of escape sequences) is shown escaped: "\t", "\r", otherwise "\x1B" or
// "\u009B". Text that is not valid UTF-8 is read as Windows-1252, as the
// window shows it.
std::string TerminalText(std::string_view text);

} // namespace tarvo
