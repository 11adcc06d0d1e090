// tarvo-mkupg: builds a firmware upgrade (.upg) file from a plain firmware
// image of the addresses 0x2000 upwards.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "loader/files/UpgradeFileBuilder.h"

namespace {

constexpr std::string_view kUsage =
    "usage: tarvo-mkupg [--title TEXT] --version MAJOR.MINOR PLAIN.bin OUT.upg\n";

// What the command line gave, kept as text. The version is only parsed in main, so ParseArguments
// can succeed with a malformed one.
struct Arguments {
    std::string title;
    // Tells an explicit empty title, which is kept, from a missing one, which main replaces with a
    // default built from the version.
    bool hasTitle = false;
    std::string versionText;
    std::uint8_t version = 0;
    std::string plainPath;
    std::string outPath;
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "tarvo-mkupg: %s\n", message.c_str());
    return 1;
}

// Options and files may come in any order, and a repeated option keeps its last value. An empty
// result makes main print the usage text.
std::optional<Arguments> ParseArguments(int argc, char** argv) {
    Arguments args;
    std::vector<std::string> files;
    bool hasVersion = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option in last place has no value, so it fails this test and is refused below as an
        // unknown one. Otherwise the next argument is taken as it stands, even if it starts with
        // "--".
        if ((arg == "--title" || arg == "--version") && i + 1 < argc) {
            if (arg == "--title") {
                args.title = argv[++i];
                args.hasTitle = true;
            } else {
                args.versionText = argv[++i];
                hasVersion = true;
            }
        } else if (arg.starts_with("--")) {
            return std::nullopt;
        } else {
            files.emplace_back(arg);
        }
    }
    if (!hasVersion || files.size() != 2) {
        return std::nullopt;
    }
    args.plainPath = files[0];
    args.outPath = files[1];
    return args;
}

} // namespace

int main(int argc, char** argv) {
    auto args = ParseArguments(argc, argv);
    if (!args) {
        std::fputs(kUsage.data(), stderr);
        return 1;
    }
    const auto version = tarvo::ParseFirmwareVersion(args->versionText);
    if (!version) {
        return Fail("version must be MAJOR.MINOR with both numbers 0-15: " + args->versionText);
    }
    if (!args->hasTitle) {
        args->title = "Tarvo firmware " + args->versionText;
    }

    std::ifstream in(args->plainPath, std::ios::binary);
    if (!in) {
        return Fail("cannot open " + args->plainPath);
    }
    // Stream buffer iterators copy each byte unformatted, so whitespace values survive; a char of
    // -1 becomes 255.
    const std::vector<std::uint8_t> plain{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return Fail("cannot read " + args->plainPath);
    }

    const tarvo::BuiltUpgradeFile built = tarvo::BuildUpgradeFile(plain, *version, args->title);
    if (!built.ok) {
        return Fail(built.error);
    }

    // Opened only after the build succeeded, because truncation destroys an existing file.
    std::ofstream out(args->outPath, std::ios::binary | std::ios::trunc);
    out.write(built.text.data(), static_cast<std::streamsize>(built.text.size()));
    // Closing flushes buffered data, so the test below also catches a late write failure.
    out.close();
    if (!out) {
        return Fail("cannot write " + args->outPath);
    }
    return 0;
}
