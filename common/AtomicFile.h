#pragma once

#include "common/Result.h"

#include <string>
#include <string_view>

namespace tarvo {

// Replaces the file at `path` with `bytes` so that readers see either the old or
// the new contents, never a mix: the bytes go to a temporary file in the same
// folder, which is synced and then renamed over the target. An existing target
// keeps its permission bits; a new one gets the usual 0666 less the umask. A
// target that exists without write permission (or with no write bit at all, the
// read-only attribute of Windows) is refused and left alone, as is one that is
// not a regular file (a named pipe, a device), and everything else on failure.
// A symbolic link is followed and its target replaced where resolveSaveTarget
// (SaveTarget.h) lets it be followed; elsewhere the save is refused. On failure the error
// names the path and the system's reason ("Unable to write to <path>: <reason>").
//
// The temporary file is hidden beside the target under a name that fits
// whenever the target's own name does (a long name is shortened and made
// unique again with a hash of it; see TemporaryNamePrefix). It is locked while
// it is written; a temporary file of the same target that nobody holds locked
// is a leftover of a save that was killed, and the next save removes it.
Result writeFileAtomically(const std::string& path, std::string_view bytes);

// The start of the names of the temporary files for a target named `name` in a
// folder whose names may be `nameMax` bytes long: "." followed by the name, or,
// when that would leave too little room, by as much of the name as fits (whole
// UTF-8 characters) and "~" with eight hexadecimal digits of a hash of the
// whole name. A temporary file's name is this, ".saving-" and six random
// letters and digits: ".pad.ckd.saving-k3x9q0".
std::string TemporaryNamePrefix(std::string_view name, std::size_t nameMax);

// Whether `entry`, a name in the target's folder, is a temporary file name of
// the target named `name`: one of the names above, or one of the form
// "<name>.tmp<digits>" that earlier versions used.
bool IsTemporaryNameOf(std::string_view entry, std::string_view name, std::size_t nameMax);

} // namespace tarvo
