#pragma once

#include <string>
#include <string_view>

namespace tarvo {

// Outcome of writing a file. On failure `error` names the path and the system's
// reason ("Unable to write to <path>: <reason>").
struct FileWriteResult {
    bool ok = true;
    std::string error;
};

// Replaces the file at `path` with `bytes` so that readers see either the old or
// the new contents, never a mix: the bytes go to a temporary file in the same
// folder, which is synced and then renamed over the target. An existing target
// keeps its permission bits; a new one gets the usual 0666 less the umask. A
// target that exists without write permission (or with no write bit at all, the
// read-only attribute of Windows) is refused and left alone, as is everything
// else on failure. A symbolic link is followed and its target replaced.
FileWriteResult writeFileAtomically(const std::string& path, std::string_view bytes);

} // namespace tarvo
