// Every option a program's --help lists is in its manual page, and in its bash
// completion where it has one.

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

namespace tarvo {
namespace {

std::string HelpText(const std::string& program) {
    std::string text;
    const std::string command = "\"" + program + "\" --help";
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, n);
        ::pclose(pipe);
    }
    return text;
}

// "-h", "--port", "--wait" (of "--wait[=SECONDS]"), wherever they stand.
std::set<std::string> OptionsIn(const std::string& help) {
    static const std::regex option(R"((^|[\s\[|,(])(--?[A-Za-z][A-Za-z0-9-]*))");
    std::set<std::string> options;
    for (auto it = std::sregex_iterator(help.begin(), help.end(), option);
         it != std::sregex_iterator(); ++it)
        options.insert((*it)[2]);
    return options;
}

// The page as it reads: roff's minus signs and backslashes as plain text.
std::string PageText(const std::string& path) {
    std::string text = test::readBytes(path);
    for (const auto& [roff, plain] : {std::pair<std::string, std::string>{"\\-", "-"},
                                      std::pair<std::string, std::string>{"\\e", "\\"},
                                      std::pair<std::string, std::string>{"\\&", ""}})
        for (auto at = text.find(roff); at != std::string::npos; at = text.find(roff, at))
            text.replace(at, roff.size(), plain), at += plain.size();
    return text;
}

bool Names(const std::string& text, const std::string& option) {
    const std::regex word("(^|[^A-Za-z0-9-])" + option + "([^A-Za-z0-9-]|$)");
    return std::regex_search(text, word);
}

struct ProgramCase {
    const char* program;
    bool completion;
};

class ManualPage : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ManualPage, NamesEveryOptionOfTheHelp) {
    const std::string program = GetParam().program;
    const std::string help = HelpText(TARVO_BIN_DIR "/" + program);
    const std::set<std::string> options = OptionsIn(help);
    ASSERT_TRUE(options.contains("--help")) << help;

    const std::string page = PageText(TARVO_MAN_DIR "/" + program + ".1");
    EXPECT_TRUE(page.starts_with(".TH " + program + " 1 ")) << page;
    EXPECT_NE(page.find(".SH NAME\n" + program + " - "), std::string::npos) << page;
    for (const std::string& option : options)
        EXPECT_TRUE(Names(page, option)) << option << " is not in " << program << "(1)";

    if (!GetParam().completion)
        return;
    const std::string completion = test::readBytes(TARVO_COMPLETION_DIR "/" + program);
    EXPECT_NE(completion.find("complete -F "), std::string::npos);
    EXPECT_NE(completion.find(" " + program + "\n"), std::string::npos);
    for (const std::string& option : options)
        EXPECT_TRUE(Names(completion, option)) << option << " is not completed for " << program;
}

INSTANTIATE_TEST_SUITE_P(Programs, ManualPage,
                         ::testing::Values(ProgramCase{"TarvoLoad", true},
                                           ProgramCase{"KeywrightTarvo", true},
                                           ProgramCase{"tarvo-keypad-sim", false}),
                         [](const auto& info) {
                             std::string name = info.param.program;
                             std::erase(name, '-');
                             return name;
                         });

TEST(CompanionManualPages, AreBuiltForTheBuiltCompanions) {
    for (const char* program : {"Linkpick", "Pelsa", "Tapcheck"}) {
        if (!std::filesystem::exists(std::string(TARVO_BIN_DIR "/") + program))
            continue;
        const std::string page = PageText(std::string(TARVO_MAN_DIR "/") + program + ".1");
        EXPECT_TRUE(page.starts_with(std::string(".TH ") + program + " 1 ")) << program;
        EXPECT_NE(page.find(".SH DESCRIPTION"), std::string::npos) << program;
    }
}

} // namespace
} // namespace tarvo
