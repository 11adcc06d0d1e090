/*
 * Turns the command line into a SimOptions value and holds the help text. parseSimOptions() walks
 * the arguments once, splitting each into a name and a value, and the small helpers turn value
 * texts into numbers, bytes or fixed-width texts, answering nullopt for what they do not accept.
 * The first bad argument stops the walk with an error. Choices that depend on several options,
 * namely the link path and the default model text, are settled after the walk, so the order of
 * those options does not matter.
 */
#include "tools/keypad-sim/SimOptions.h"

#include "common/SettingsFolder.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <optional>

namespace tarvo {

namespace {

// Reads an unsigned number that must fill the whole text. With base 10 a 0x prefix switches to
// hexadecimal, so "16" and "0x10" both give 16, while "010" gives 10. Signs, blanks and trailing
// characters are refused.
std::optional<unsigned long> number(const std::string& text, int base = 10) {
    std::string_view digits = text;
    if (base == 10 && (digits.starts_with("0x") || digits.starts_with("0X"))) {
        digits.remove_prefix(2);
        base = 16;
    }
    unsigned long value = 0;
    const char* end = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), end, value, base);
    // from_chars stops at the first character it cannot use and still reports success, so "12ab"
    // is caught only by comparing ptr with end. An overflow shows in ec.
    if (digits.empty() || ec != std::errc{} || ptr != end)
        return std::nullopt;
    return value;
}

// A byte given as two hexadecimal digits ("06", "16").
std::optional<std::uint8_t> hexByte(const std::string& text) {
    // The length check keeps the value within 0 to FF, so the cast below loses nothing. A text of
    // "0x" fails too, because the x is no hexadecimal digit.
    auto v = text.size() == 2 ? number(text, 16) : std::nullopt;
    if (!v)
        return std::nullopt;
    return static_cast<std::uint8_t>(*v);
}

// One character, or 0xHH for any byte value.
std::optional<std::uint8_t> letter(const std::string& text) {
    // A single digit is taken as a character: "5" gives 0x35, and the value 5 has to be written
    // 0x05.
    if (text.size() == 1)
        return static_cast<std::uint8_t>(text[0]);
    if (text.size() == 4 && (text.starts_with("0x") || text.starts_with("0X")))
        return hexByte(text.substr(2));
    return std::nullopt;
}

template <std::size_t N> std::optional<std::array<std::uint8_t, N>> text(const std::string& s) {
    // Too long a text is refused rather than cut. A shorter one is padded, so "12" for a width of
    // 6 becomes "12" and four blanks.
    if (s.size() > N)
        return std::nullopt;
    return fixedText<N>(s.c_str());
}

std::optional<std::vector<std::uint8_t>> hexBytes(const std::string& s) {
    // Two digits make one byte, so "4F4B" gives 4F 4B and "4F4" is refused. An empty text gives an
    // empty list, which is not an error.
    if (s.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < s.size(); i += 2) {
        auto b = hexByte(s.substr(i, 2));
        if (!b)
            return std::nullopt;
        out.push_back(*b);
    }
    return out;
}

// Names the options that take no value. It must agree with the chain in parseSimOptions(): a flag
// missing here would swallow the next argument as its value, or fail as the last argument.
bool isFlag(const std::string& name) {
    return name == "-h" || name == "--help" || name == "-v" || name == "--verbose" ||
           name == "--once" || name == "--exit-after-download" || name == "--silent";
}

} // namespace

// Fills the options in the order given, so a repeated option overrides its earlier value, except
// for the opcode faults, which add up. `home` is used only when --com is given without a settings
// folder. When an error is set, the options hold just what was read before it.
SimOptionsResult parseSimOptions(const std::vector<std::string>& args, const std::string& home) {
    SimOptionsResult result;
    SimOptions& o = result.options;
    KeypadIdentity& id = o.keypad.identity;
    KeypadFaults& faults = o.keypad.faults;
    std::string settingsFolder;
    // 0 means that no port was given, which is why --com accepts only numbers from 1.
    unsigned long com = 0;
    bool modelGiven = false;
    int keys = 24;

    // Returns a copy of the result, so callers can leave the function with "return fail(...)" from
    // any depth of the chain.
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        // The split is at the first equals sign, so a value may contain more of them: --tag=A=B
        // sets the tag to "A=B".
        if (auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        } else if (!isFlag(name)) {
            // A stray word at the end is reported as unexpected. Elsewhere it takes the next
            // argument as its value and ends up as an unknown option.
            if (i + 1 >= args.size())
                return fail(name.starts_with("-") ? name + " needs a value"
                                                  : "unexpected argument '" + name + "'");
            // The next argument is taken whatever it looks like, so a value may begin with a dash.
            // Moving i on keeps it from being read as an option too.
            value = args[++i];
        }
        const std::string bad = "bad value '" + value + "' for " + name;

        if (name == "-h" || name == "--help") {
            // The walk goes on after the help option, so a bad argument later still yields an
            // error.
            o.help = true;
        } else if (name == "-v" || name == "--verbose") {
            o.verbose = true;
        } else if (name == "--once" || name == "--exit-after-download") {
            o.once = true;
        } else if (name == "--silent") {
            faults.silent = true;
        } else if (name == "--link") {
            o.linkPath = value;
        } else if (name == "--settings-folder") {
            settingsFolder = value;
        } else if (name == "--com") {
            auto n = number(value);
            if (!n || *n < 1 || *n > 255)
                return fail(bad);
            com = *n;
        } else if (name == "--save-image") {
            o.saveImage = value;
        } else if (name == "--log") {
            o.logFile = value;
        } else if (name == "--letter" || name == "--bootloader") {
            auto c = letter(value);
            if (!c)
                return fail(bad);
            (name == "--letter" ? id.connectionLetter : id.bootloaderLetter) = *c;
        } else if (name == "--version" || name == "--model") {
            auto t = text<16>(value);
            if (!t)
                return fail(bad + " (at most 16 characters)");
            (name == "--version" ? id.versionText : id.modelText) = *t;
            // Remembered so that the default text chosen after the loop does not overwrite a model
            // text given here.
            modelGiven = modelGiven || name == "--model";
        } else if (name == "--hex-value") {
            auto t = text<6>(value);
            if (!t)
                return fail(bad + " (at most 6 characters)");
            id.hexValue = *t;
        } else if (name == "--tag") {
            auto t = text<8>(value);
            if (!t)
                return fail(bad + " (at most 8 characters)");
            id.versionTag = *t;
        } else if (name == "--firmware") {
            auto n = number(value);
            if (!n || *n > 255)
                return fail(bad);
            id.firmwareByte = static_cast<std::uint8_t>(*n);
        } else if (name == "--keys") {
            if (value != "24" && value != "48")
                return fail(bad + " (24 or 48)");
            keys = value == "24" ? 24 : 48;
            // The key count appears as hexadecimal digits, so 24 keys give the byte 0x24, which is
            // 36 in decimal. --model-code writes the same field, and whichever comes last wins.
            id.modelCode = {0x73, static_cast<std::uint8_t>(keys == 24 ? 0x24 : 0x48)};
        } else if (name == "--model-code") {
            // The length is checked first because hexBytes() accepts any even number of digits,
            // while exactly two bytes are read below.
            auto b = value.size() == 4 ? hexBytes(value) : std::nullopt;
            if (!b)
                return fail(bad + " (four hexadecimal digits)");
            id.modelCode = {(*b)[0], (*b)[1]};
        } else if (name == "--guard") {
            // isprint() is undefined for negative values, which a plain char may have, hence the
            // casts.
            if (value.size() != 2 || !std::isprint(static_cast<unsigned char>(value[0])) ||
                !std::isprint(static_cast<unsigned char>(value[1])))
                return fail(bad + " (two printable characters)");
            o.keypad.bootloaderGuard = {static_cast<std::uint8_t>(value[0]),
                                        static_cast<std::uint8_t>(value[1])};
        } else if (name == "--start-reply") {
            auto b = hexBytes(value);
            // The limit counts bytes, so up to 128 digits are accepted.
            if (!b || b->size() > 64)
                return fail(bad + " (up to 64 bytes as hexadecimal digits)");
            o.keypad.writeStartReply = *b;
        } else if (name == "--erase-reply") {
            auto b = hexByte(value);
            if (!b)
                return fail(bad + " (two hexadecimal digits)");
            o.keypad.eraseReply = *b;
        } else if (name == "--no-reply-to" || name == "--short-reply") {
            // The opcode is read as hexadecimal without a prefix, so "16" is the erase opcode
            // 0x16. Each use adds one opcode to the chosen set.
            auto b = hexByte(value);
            if (!b)
                return fail(bad + " (an opcode as two hexadecimal digits)");
            (name == "--no-reply-to" ? faults.noReplyTo : faults.shortReply).insert(*b);
        } else if (name == "--wrong-echo" || name == "--no-echo" || name == "--hangup-after") {
            auto n = number(value);
            // 0 is refused because the fault fields use it for "off".
            if (!n || *n < 1)
                return fail(bad + " (an image byte position, from 1)");
            (name == "--wrong-echo" ? faults.wrongEchoAt
             : name == "--no-echo"  ? faults.noEchoFrom
                                    : faults.hangUpAfter) = *n;
        } else if (name == "--reply-delay") {
            auto n = number(value);
            // The upper limit also keeps the value well within an int for the cast below.
            if (!n || *n > 60000)
                return fail(bad + " (milliseconds, up to 60000)");
            o.replyDelayMs = static_cast<int>(*n);
        } else {
            return fail("unknown option '" + name + "'");
        }
    }

    // Checked only now, since --com may come after --settings-folder.
    if (!settingsFolder.empty() && com == 0)
        return fail("--settings-folder needs --com");
    if (com != 0) {
        if (!o.linkPath.empty())
            return fail("give either --link or --com, not both");
        // A folder given by option wins over the default one. With the folder /tmp/s and port 3
        // the link becomes /tmp/s/ports/COM3.
        if (settingsFolder.empty())
            settingsFolder = SettingsFolder(home + "/Documents").path();
        o.linkPath = settingsFolder + "/ports/COM" + std::to_string(com);
    }
    // Only --keys changes this default; a code set with --model-code leaves the T24 text in place.
    // Both texts are exactly 16 characters, so nothing is padded or cut.
    if (!modelGiven)
        id.modelText = fixedText<16>(keys == 24 ? "Tarvo T24 Keypad" : "Tarvo T48 Keypad");
    return result;
}

std::string simUsage() {
    // The raw string is interrupted once to insert the default guard from its constant. The other
    // defaults are written out by hand, so a change to KeypadIdentity or KeypadConfig, or to a
    // limit in parseSimOptions(), needs the same change here.
    return R"(Usage: tarvo-keypad-sim [options]

Plays a Tarvo keypad on a pseudo-terminal, so that TarvoLoad can identify,
erase, download to and reboot a keypad without one at hand. The first line of
standard output is the path of the terminal device to open as the serial port.
Runs until interrupted (Ctrl+C, SIGTERM) or, with --once, until a download is
done.

Port:
  --link PATH              create the symbolic link PATH to the terminal device
                           (removed on exit; a link left by a simulator that
                           was killed is replaced, one of a running simulator
                           is not)
  --com N                  create the link <settings folder>/ports/COMN, which
                           the loader takes as port N
  --settings-folder DIR    the settings folder for --com (default
                           $HOME/Documents/Halvern/KeywrightTarvo)

Run:
  --once, --exit-after-download
                           stop when the keypad is rebooted after a completed
                           download
  --save-image FILE        write the received image (raw bytes) to FILE after
                           each completed download
  -v, --verbose            log what happens on standard error
  --log FILE               log what happens to FILE instead
  -h, --help               show this text

Keypad identity (texts shorter than their width are padded with blanks):
  --letter C               connection-type letter, query 05 (default u);
                           C is one character or 0xHH
  --version TEXT           version text, query 06 (16 characters)
  --model TEXT             model text, query 07 (16 characters)
  --firmware N             firmware byte, query 08 (0-255, default 16)
  --keys 24|48             model code 73 24 or 73 48, query 09 (default 24)
  --model-code HHHH        any model code, high byte first (e.g. 7348)
  --bootloader C           bootloader letter, query 0C (default Y)
  --hex-value TEXT         hexadecimal value text, query 0D (6 characters,
                           default 00012A)
  --tag TEXT               version tag, query 03 (8 characters)
  --guard XY               the two characters that must follow 40 0B for the
                           bootloader entry (default )" +
           std::string(kDefaultBootloaderGuard.begin(), kDefaultBootloaderGuard.end()) + R"()
  --start-reply HEX        bytes sent after the write start command, e.g. 4F4B
                           (default none)

Faults:
  --silent                 answer nothing, echo nothing
  --no-reply-to QQ         leave out the reply to opcode QQ (e.g. 06, or 16 for
                           the erase); may be given more than once
  --short-reply QQ         send the reply to opcode QQ one byte short; may be
                           given more than once
  --wrong-echo K           echo image byte K (from 1) xor FF
  --no-echo K              echo no image byte from byte K on
  --erase-reply HH         answer the erase with HH instead of 16
  --hangup-after K         echo image bytes up to K; when the next byte comes,
                           close the terminal and exit with status 0
  --reply-delay MS         wait MS milliseconds before every reply and echo

Write mode: after 40 45 01 every byte is echoed and kept as image data. The
write end command 40 45 00 counts only where a new image record would start, so
the same bytes inside a macro block stay image data; when the image does not
follow the record layout (another command prefix), any 40 45 00 ends it. A
purge of the port by the loader (it purges on every open) abandons a download
that has begun.

Example: try the loader without a keypad
  tarvo-keypad-sim --settings-folder ~/Documents/Halvern/KeywrightTarvo \
      --com 3 --save-image /tmp/got.bin -v &
  TarvoLoad --cli pad.hex          (with the loader's port set to COM3)
  kill %1
)";
}

} // namespace tarvo
