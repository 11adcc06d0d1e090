#pragma once

#include "common/Result.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// The blank keycap label sheets shipped with the programs: one sheet of
// inserts for each keypad layout, as a PDF to print and as an SVG to edit.
inline constexpr std::array<std::string_view, 4> kKeycapTemplateFiles = {
    "Keycap Labels 24 keys.pdf",
    "Keycap Labels 24 keys.svg",
    "Keycap Labels 48 keys.pdf",
    "Keycap Labels 48 keys.svg",
};

// The folder of the installed templates is called so, as the user's keycap
// folder is.
inline constexpr std::string_view kKeycapTemplateFolder = "Keycap_Labels";

// Where the templates may lie, in the order they are looked at: the
// "Keycap_Labels" folder beside the program (a build tree, a Windows
// installation), then the installed "../share/tarvo/Keycap_Labels" next to the
// program's folder.
std::vector<std::string> KeycapTemplateFolderCandidates(const std::string& programFolder);

// The first candidate folder that holds at least one template as a file;
// nothing when none does.
std::optional<std::string> FindKeycapTemplateFolder(const std::string& programFolder);

// Copies the templates of `templateFolder` into the user's keycap folder when
// that folder holds none of them, so a user who has the sheets (or edited
// them) keeps them as they are. A name taken by anything else -- a link, a
// folder -- is left alone and that template is not copied. A keycap folder
// that is not there is no failure: start-up has reported why. A template
// that cannot be read leaves the folder as it was; the result says which
// template could not be read or written, and why.
[[nodiscard]] Result CopyKeycapTemplates(const std::string& templateFolder,
                                         const std::string& keycapFolder);

} // namespace tarvo
