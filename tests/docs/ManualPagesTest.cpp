// The manual pages against the programs: the options and exit statuses of a
// program's --help are those its page explains, and its bash completion offers
// the same options. Every built program has a dated page that renders cleanly.

#include "tests/support/CommandOutput.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tarvo {
namespace {

using test::CommandOutput;

std::string HelpText(const std::string& program) {
    return CommandOutput("\"" TARVO_BIN_DIR "/" + program + "\" --help");
}

std::string PagePath(const std::string& program) {
    return TARVO_MAN_DIR "/" + program + ".1";
}

// "-h", "--port", "--wait" (of "--wait[=SECONDS]"), wherever they stand.
std::set<std::string> OptionsIn(const std::string& text) {
    static const std::regex option(R"((^|[\s\[|,(])(--?[A-Za-z][A-Za-z0-9-]*))");
    std::set<std::string> options;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
         it != std::sregex_iterator(); ++it)
        options.insert((*it)[2]);
    return options;
}

// The whole numbers of the help's "Exit status:" paragraph.
std::set<int> ExitStatusesOfHelp(const std::string& help) {
    const std::size_t start = help.find("Exit status:");
    if (start == std::string::npos)
        return {};
    const std::size_t end = help.find("\n\n", start);
    const std::string paragraph = help.substr(start, end - start);
    static const std::regex number(R"(\b\d+\b)");
    std::set<int> statuses;
    for (auto it = std::sregex_iterator(paragraph.begin(), paragraph.end(), number);
         it != std::sregex_iterator(); ++it)
        statuses.insert(std::stoi(it->str()));
    return statuses;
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

// The source lines of one section (".SH NAME" up to the next ".SH"), empty
// when the page has no such section.
std::vector<std::string> Section(const std::string& page, const std::string& name) {
    std::vector<std::string> lines;
    std::istringstream in(page);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(".SH ")) {
            std::string title = line.substr(4);
            std::erase(title, '"');
            inside = title == name;
        } else if (inside) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    return text;
}

// The tags of the EXIT STATUS section: ".TP" followed by ".B 130".
std::set<int> ExitStatusesOfPage(const std::string& page) {
    const std::vector<std::string> lines = Section(page, "EXIT STATUS");
    static const std::regex tag(R"(\.B (\d+))");
    std::set<int> statuses;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        std::smatch match;
        if (lines[i] == ".TP" && std::regex_match(lines[i + 1], match, tag))
            statuses.insert(std::stoi(match[1]));
    }
    return statuses;
}

bool Names(const std::string& text, const std::string& option) {
    const std::regex word("(^|[^A-Za-z0-9-])" + option + "([^A-Za-z0-9-]|$)");
    return std::regex_search(text, word);
}

struct ProgramCase {
    const char* program;
    // Its page's OPTIONS explain exactly the options of --help, and its EXIT
    // STATUS the statuses --help tells; otherwise the page names every option
    // of --help somewhere.
    bool exact;
    bool completion; // has a bash completion
};

void PrintTo(const ProgramCase& c, std::ostream* out) {
    *out << c.program;
}

class ManualPage : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ManualPage, ExplainsTheOptionsOfTheHelp) {
    const std::string program = GetParam().program;
    const std::string help = HelpText(program);
    const std::set<std::string> inHelp = OptionsIn(help);
    ASSERT_TRUE(inHelp.contains("--help")) << help;

    const std::string page = PageText(PagePath(program));
    if (!GetParam().exact) {
        for (const std::string& option : inHelp)
            EXPECT_TRUE(Names(page, option)) << option << " is not in " << program << "(1)";
        return;
    }
    const std::set<std::string> inPage = OptionsIn(Joined(Section(page, "OPTIONS")));
    for (const std::string& option : inHelp)
        EXPECT_TRUE(inPage.contains(option))
            << option << " is not in the OPTIONS of " << program << "(1)";
    for (const std::string& option : inPage)
        EXPECT_TRUE(inHelp.contains(option))
            << option << " of the OPTIONS of " << program << "(1) is not in its --help";
}

TEST_P(ManualPage, TellsTheExitStatusesOfTheHelp) {
    if (!GetParam().exact)
        GTEST_SKIP() << GetParam().program << " --help tells no exit statuses";
    const std::string program = GetParam().program;
    const std::set<int> inHelp = ExitStatusesOfHelp(HelpText(program));
    ASSERT_FALSE(inHelp.empty()) << program << " --help has no \"Exit status:\" paragraph";
    EXPECT_EQ(ExitStatusesOfPage(PageText(PagePath(program))), inHelp);
}

TEST_P(ManualPage, CompletionOffersEveryOptionOfTheHelp) {
    if (!GetParam().completion)
        GTEST_SKIP() << GetParam().program << " has no bash completion";
    const std::string program = GetParam().program;
    const std::string completion = test::readBytes(TARVO_COMPLETION_DIR "/" + program);
    EXPECT_NE(completion.find("complete -F "), std::string::npos);
    EXPECT_NE(completion.find(" " + program + "\n"), std::string::npos);
    for (const std::string& option : OptionsIn(HelpText(program)))
        EXPECT_TRUE(Names(completion, option)) << option << " is not completed for " << program;
}

INSTANTIATE_TEST_SUITE_P(Programs, ManualPage,
                         ::testing::Values(ProgramCase{"TarvoLoad", true, true},
                                           ProgramCase{"KeywrightTarvo", true, true},
                                           ProgramCase{"tarvo-keypad-sim", false, false}),
                         [](const auto& info) {
                             std::string name = info.param.program;
                             std::erase(name, '-');
                             return name;
                         });

// Every installed program that the tree builds.
const char* const kPrograms[] = {"KeywrightTarvo", "TarvoLoad",        "Linkpick",   "Pelsa",
                                 "Tapcheck",       "tarvo-keypad-sim", "tarvo-mkupg"};

std::vector<std::string> BuiltPrograms() {
    std::vector<std::string> built;
    for (const char* program : kPrograms)
        if (std::filesystem::exists(std::string(TARVO_BIN_DIR "/") + program))
            built.emplace_back(program);
    return built;
}

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

TEST(ManualPages, AreDatedAndWholeForEveryBuiltProgram) {
    for (const std::string& program : BuiltPrograms()) {
        SCOPED_TRACE(program);
        const std::string page = PageText(PagePath(program));
        EXPECT_TRUE(page.starts_with(".TH " + Upper(program) + " 1 " TARVO_RELEASE_DATE " "))
            << page.substr(0, page.find('\n'));
        EXPECT_NE(page.find(".SH NAME\n" + program + " - "), std::string::npos);
        for (const char* section : {"SYNOPSIS", "DESCRIPTION", "SEE ALSO"})
            EXPECT_FALSE(Section(page, section).empty()) << "no " << section;
        // The configured values are all filled in.
        EXPECT_EQ(page.find('@'), std::string::npos);
    }
}

bool HaveMandoc() {
    return !CommandOutput("command -v mandoc 2>/dev/null").empty();
}

// The rendered text with the overstrikes of bold and underline taken out.
std::string Plain(const std::string& rendered) {
    std::string plain;
    for (char c : rendered) {
        if (c == '\b') {
            // The whole character before the backspace, continuation bytes first.
            while (!plain.empty() && (static_cast<unsigned char>(plain.back()) & 0xC0) == 0x80)
                plain.pop_back();
            if (!plain.empty())
                plain.pop_back();
        } else {
            plain += c;
        }
    }
    return plain;
}

// Characters, not bytes: a UTF-8 continuation byte adds nothing.
std::size_t Columns(const std::string& line) {
    std::size_t columns = 0;
    for (unsigned char c : line)
        if ((c & 0xC0) != 0x80)
            ++columns;
    return columns;
}

TEST(ManualPages, PassTheLintAndFitEightyColumns) {
    if (!HaveMandoc())
        GTEST_SKIP() << "mandoc is not installed: the pages' lint and width are not checked";
    for (const std::string& program : BuiltPrograms()) {
        SCOPED_TRACE(program);
        const std::string path = PagePath(program);
        EXPECT_EQ(CommandOutput("mandoc -Tlint '" + path + "' 2>&1"), "");
        std::istringstream rendered(
            Plain(CommandOutput("mandoc -Tutf8 -Owidth=80 '" + path + "' 2>&1")));
        int lines = 0;
        for (std::string line; std::getline(rendered, line); ++lines)
            EXPECT_LE(Columns(line), 80u) << line;
        EXPECT_GT(lines, 10);
    }
}

} // namespace
} // namespace tarvo
