/*
 * Gives FormatReceived the bytes of one read together with the position the read before it ended
 * at, and checks the text, the hexadecimal form and the position handed on to the next read.
 */
#include "companions/pelsa/ReceivedBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvo {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

struct FormatCase {
    const char* what;
    std::string bytes;
    // The flag says that the previous read ended in CR, so a leading LF adds no second line break.
    // The number counts the bytes already on the current hexadecimal line, 0 to 15.
    MonitorPosition at;
    std::string text;
    std::string hex;
    MonitorPosition next;
};

TEST(ReceivedBytesTest, FormatsTextAndHexadecimal) {
    const std::string kSixteen = "0123456789ABCDEF";
    const std::string kSixteenHex = "30 31 32 33 34 35 36 37 38 39 41 42 43 44 45 46";
    // A byte that does not start a line gets a blank before it, and the sixteenth ends the line.
    // From position 15, "xy" gives " 78", a line break and "79", which leaves 1 byte on the new
    // line.
    const FormatCase cases[] = {
        {"nothing", "", {}, "", "", {}},
        {"printable", "Key 1", {}, "Key 1", "4B 65 79 20 31", {false, 5}},
        {"line ends", "a\r\nb\rc\nd", {}, "a\nb\nc\nd", "61 0D 0A 62 0D 63 0A 64", {false, 8}},
        {"CR LF split over two reads", "\n", {true, 3}, "", " 0A", {false, 4}},
        {"LF after a read ending in text", "\n", {false, 3}, "\n", " 0A", {false, 4}},
        {"read ends in CR", "x\r", {}, "x\n", "78 0D", {true, 2}},
        {"controls", "\t\x01\x1b\x7f", {}, "\t<01><1B><7F>", "09 01 1B 7F", {false, 4}},
        {"code page", "\xe9\x80\xa3", {}, "\xc3\xa9\xe2\x82\xac\xc2\xa3", "E9 80 A3", {false, 3}},
        {"undefined in the code page", "\x81\x9d", {}, "<81><9D>", "81 9D", {false, 2}},
        {"full hexadecimal line", kSixteen, {}, kSixteen, kSixteenHex + "\n", {false, 0}},
        {"a line continued across reads", "xy", {false, 15}, "xy", " 78\n79", {false, 1}},
    };
    for (const FormatCase& c : cases) {
        const FormattedBytes out = FormatReceived(Bytes(c.bytes), c.at);
        EXPECT_EQ(out.text, c.text) << c.what;
        EXPECT_EQ(out.hex, c.hex) << c.what;
        EXPECT_EQ(out.next, c.next) << c.what;
    }
}

} // namespace
} // namespace tarvo
