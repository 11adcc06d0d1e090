/*
 * Checks how command line arguments become simulator options, without starting a simulator.
 * Accepted lines come in a table, each with a function that inspects the parsed result; refused
 * lines run through one loop that asks only for an error text. An empty error is the sign of
 * success. The home folder is passed in as an argument, so the expected default paths do not
 * depend on who runs the tests.
 */
#include "tools/keypad-sim/SimOptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tarvo {
namespace {

using Args = std::vector<std::string>;

struct GoodCase {
    const char* name;
    Args args;
    std::function<void(const SimOptions&)> check;
};

class SimOptionsGood : public testing::TestWithParam<GoodCase> {};

TEST_P(SimOptionsGood, Parses) {
    const SimOptionsResult r = parseSimOptions(GetParam().args, "/home/ann");
    // Comes before the check, so that a refused line shows its error text and not a row of wrong
    // options.
    ASSERT_EQ(r.error, "");
    GetParam().check(r.options);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, SimOptionsGood,
    testing::Values(
        GoodCase{"Defaults",
                 {},
                 [](const SimOptions& o) {
                     EXPECT_EQ(o.linkPath, "");
                     EXPECT_FALSE(o.once);
                     EXPECT_EQ(o.keypad.bootloaderGuard, kDefaultBootloaderGuard);
                     EXPECT_EQ(o.keypad.identity.connectionLetter, 'u');
                 }},
        GoodCase{"ComInDefaultSettingsFolder",
                 {"--com", "3"},
                 [](const SimOptions& o) {
                     // Without a settings folder the path is built from the home folder passed to
                     // the parser; the port number is appended as "COM3".
                     EXPECT_EQ(o.linkPath, "/home/ann/Documents/Halvern/KeywrightTarvo/ports/COM3");
                 }},
        GoodCase{"ComInGivenSettingsFolder",
                 {"--settings-folder=/tmp/s", "--com=12"},
                 [](const SimOptions& o) { EXPECT_EQ(o.linkPath, "/tmp/s/ports/COM12"); }},
        GoodCase{"Identity",
                 {"--letter", "R", "--version", "v2", "--firmware", "0x21", "--keys", "48",
                  "--bootloader", "0x00", "--hex-value", "ABC", "--tag", "T8"},
                 [](const SimOptions& o) {
                     const KeypadIdentity& id = o.keypad.identity;
                     EXPECT_EQ(id.connectionLetter, 'R');
                     EXPECT_EQ(id.versionText, fixedText<16>("v2"));
                     // --keys sets both the model text and the second model code byte. The decimal
                     // digits are reused as hex digits: 48 keys give 0x48, not 0x30.
                     EXPECT_EQ(id.modelText, fixedText<16>("Tarvo T48 Keypad"));
                     EXPECT_EQ(id.firmwareByte, 0x21);
                     EXPECT_EQ(id.modelCode, (std::array<std::uint8_t, 2>{0x73, 0x48}));
                     // Zero is accepted as a value here and is not taken for a missing option.
                     EXPECT_EQ(id.bootloaderLetter, 0);
                     EXPECT_EQ(id.hexValue, fixedText<6>("ABC"));
                     EXPECT_EQ(id.versionTag, fixedText<8>("T8"));
                 }},
        GoodCase{
            "Faults",
            {"--no-reply-to", "06",     "--no-reply-to", "0D",  "--short-reply",  "09",
             "--wrong-echo",  "37",     "--no-echo",     "40",  "--hangup-after", "50",
             "--erase-reply", "15",     "--reply-delay", "5",   "--guard",        "ab",
             "--silent",      "--once", "--model-code",  "2473"},
            [](const SimOptions& o) {
                const KeypadFaults& f = o.keypad.faults;
                // A repeated option adds to the set instead of replacing the earlier value.
                // Opcodes are read as hex without a prefix, so "0D" is 13.
                EXPECT_EQ(f.noReplyTo, (std::set<std::uint8_t>{0x06, 0x0D}));
                EXPECT_EQ(f.shortReply, std::set<std::uint8_t>{0x09});
                // Positions are decimal, unlike the bytes around them: "37" is 37 here, while
                // --erase-reply "15" is 0x15.
                EXPECT_EQ(f.wrongEchoAt, 37u);
                EXPECT_EQ(f.noEchoFrom, 40u);
                EXPECT_EQ(f.hangUpAfter, 50u);
                EXPECT_TRUE(f.silent);
                EXPECT_EQ(o.keypad.eraseReply, 0x15);
                EXPECT_EQ(o.replyDelayMs, 5);
                EXPECT_EQ(o.keypad.bootloaderGuard, (std::array<std::uint8_t, 2>{'a', 'b'}));
                EXPECT_TRUE(o.once);
                // Four hex digits make two bytes in the order written, 24 then 73.
                EXPECT_EQ(o.keypad.identity.modelCode, (std::array<std::uint8_t, 2>{0x24, 0x73}));
            }}),
    [](const testing::TestParamInfo<GoodCase>& info) { return std::string(info.param.name); });

// Several lines miss a limit by one: 17 characters for a version of 16, 7 for a hex value of 6,
// 256 for a single byte, and position 0 where counting starts at one. "4F4" has an odd number of
// hex digits, and a settings folder without a port names no link.
TEST(SimOptions, RejectsBadCommandLines) {
    const std::vector<Args> bad{
        {"--com"},
        {"--com", "0"},
        {"--settings-folder", "/tmp/s"},
        {"--link", "/tmp/COM3", "--com", "3"},
        {"--keys", "36"},
        {"--version", "seventeen chars!!"},
        {"--hex-value", "1234567"},
        {"--firmware", "256"},
        {"--guard", "T"},
        {"--no-reply-to", "6"},
        {"--wrong-echo", "0"},
        {"--model-code", "73"},
        {"--start-reply", "4F4"},
        {"--letter", "ab"},
        {"--frobnicate"},
        {"stray"},
    };
    // args[0] needs a list that is not empty; an empty one would be a valid line anyway, as the
    // "Defaults" case shows.
    for (const Args& args : bad)
        EXPECT_NE(parseSimOptions(args, "/home/ann").error, "") << args[0];
}

} // namespace
} // namespace tarvo
