/*
 * Checks how the documents folder is worked out from environment variables and the XDG user-dirs
 * file. Each case carries its own environment and file text, which two lambdas hand to
 * DocumentsFolderFrom in place of the real system, so nothing outside the table affects the
 * result. The cases cover where the file is looked for, which of its lines count, and the fallback
 * to Documents under HOME.
 */
#include "common/DocumentsFolder.h"

#include <gtest/gtest.h>

#include <map>

namespace tarvo {
namespace {

struct DocumentsCase {
    const char* what;
    std::map<std::string, std::string> environment;
    // The user-dirs file expected at this path and its text; no file when empty.
    std::string userDirsPath;
    // Empty text with a path set stands for a file that exists but has no entry.
    std::string userDirsText;
    std::string documents;
};

TEST(DocumentsFolderTest, FollowsTheXdgUserDirectories) {
    // In the case of the cleaned path, $HOME/./x/../Docs with /home/ann/ for HOME has a doubled
    // slash, a dot and a step back to resolve, which leaves /home/ann/Docs. The unquoted entry
    // must also lose the CR of its line end.
    const DocumentsCase cases[] = {
        {"no user dirs file", {{"HOME", "/home/ann"}}, "", "", "/home/ann/Documents"},
        {"entry relative to $HOME",
         {{"HOME", "/home/ann"}},
         "/home/ann/.config/user-dirs.dirs",
         "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
         "/home/ann/Dokumente"},
        {"XDG_CONFIG_HOME holds the file",
         {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/etc/ann"}},
         "/etc/ann/user-dirs.dirs",
         "XDG_DOCUMENTS_DIR=\"/data/docs/\"\n",
         "/data/docs"},
        {"empty XDG_CONFIG_HOME counts as unset",
         {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", ""}},
         "/home/ann/.config/user-dirs.dirs",
         "XDG_DOCUMENTS_DIR=/srv/papers\r\n",
         "/srv/papers"},
        {"last entry wins",
         {{"HOME", "/home/ann"}},
         "/home/ann/.config/user-dirs.dirs",
         "XDG_DOCUMENTS_DIR=\"$HOME/one\"\nXDG_DOCUMENTS_DIR=\"$HOME/two\"\n",
         "/home/ann/two"},
        {"indented and commented lines are no entries",
         {{"HOME", "/home/ann"}},
         "/home/ann/.config/user-dirs.dirs",
         "  XDG_DOCUMENTS_DIR=\"$HOME/a\"\n#XDG_DOCUMENTS_DIR=\"$HOME/b\"\n",
         "/home/ann/Documents"},
        {"empty entry falls back",
         {{"HOME", "/home/ann"}},
         "/home/ann/.config/user-dirs.dirs",
         "XDG_DOCUMENTS_DIR=\"\"\n",
         "/home/ann/Documents"},
        {"path is cleaned",
         {{"HOME", "/home/ann/"}},
         "/home/ann/.config/user-dirs.dirs",
         "XDG_DOCUMENTS_DIR=\"$HOME/./x/../Docs\"\n",
         "/home/ann/Docs"},
        {"no HOME", {}, "", "", "/Documents"},
        {"HOME at the root", {{"HOME", "/"}}, "/.config/user-dirs.dirs", "", "/Documents"},
    };
    for (const DocumentsCase& c : cases) {
        const EnvironmentLookup environment =
            [&](const std::string& name) -> std::optional<std::string> {
            const auto it = c.environment.find(name);
            // An unset variable gives nullopt and one set to nothing gives an empty string, so the
            // code under test sees the difference and has to treat an empty XDG_CONFIG_HOME as
            // unset itself.
            if (it == c.environment.end())
                return std::nullopt;
            return it->second;
        };
        const TextFileReader reader = [&](const std::string& path) -> std::optional<std::string> {
            if (c.userDirsPath.empty())
                return std::nullopt;
            // Checked inside the reader because the path does not show in the result: a wrong
            // folder for the file is caught here.
            EXPECT_EQ(path, c.userDirsPath) << c.what;
            return c.userDirsText;
        };
        EXPECT_EQ(DocumentsFolderFrom(environment, reader), c.documents) << c.what;
    }
}

} // namespace
} // namespace tarvo
