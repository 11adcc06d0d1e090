#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// The help documents the Help menu opens.
inline constexpr std::string_view kGettingStartedDocument = "Getting Started.pdf";
inline constexpr std::string_view kUserManualDocument = "KeywrightTarvo.pdf";

// Where a help document may lie, in the order they are looked at: the "Help"
// folder beside the program (a build tree, a Windows installation), then the
// installed documents "../share/tarvo/Help" next to the program's folder.
std::vector<std::string> HelpDocumentCandidates(const std::string& programFolder,
                                                std::string_view fileName);

// The first candidate that is a file; nothing when there is none.
std::optional<std::string> FindHelpDocument(const std::string& programFolder,
                                            std::string_view fileName);

} // namespace tarvo
