#pragma once

#include "common/Result.h"

#include <string>

namespace tarvo {

// The file a save of a path replaces: the path itself, or, where the path or a
// folder on its way is a symbolic link, the file the links lead to.
//
// On POSIX systems a link is followed only where the kernel's protected-links
// rule would let open() follow it: the link belongs to the user, or the folder
// that holds it is not both sticky and writable by everyone, or the link's
// owner also owns that folder. In a shared folder such as /tmp another user's
// link could otherwise choose which of the user's files a save replaces; such
// a link refuses the save ("Unable to write to <path>: <link> is a link of
// another user in a shared folder (sticky and writable by everyone); it is not
// followed"). Every link met on the way is judged so, not only the last.
struct SaveTarget {
    Result result = Result::success();
    // The file to replace. When no link was followed it is the path as given;
    // otherwise the path the links lead to, from the root. Empty on failure.
    std::string path;
    bool followedLink = false;
};

[[nodiscard]] SaveTarget resolveSaveTarget(const std::string& path);

} // namespace tarvo
