/*
 * Publishes the pseudo-terminal under a fixed link name and guards that name with a lock file.
 * create() takes the lock before it looks at the link, so a link found after that can be treated
 * as stale, and remove() undoes both. lockFd_ holds the lock for as long as the link is ours.
 */
#include "tools/keypad-sim/PortLink.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace tarvo {

namespace fs = std::filesystem;

namespace {

// The lock file beside a link: ports/COM3 has ports/.COM3.lock.
fs::path LockPathOf(const fs::path& link) {
    return link.parent_path() / ("." + link.filename().string() + ".lock");
}

} // namespace

PortLink::~PortLink() {
    remove();
}

bool PortLink::create(const std::string& link, const std::string& target, std::string& error) {
    remove();
    replaced_.clear();
    std::error_code ec;
    const fs::path path(link);
    // A failure to make the folders is not reported here; it shows when the lock file cannot be
    // opened.
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), ec);

    // Whoever holds the lock runs a simulator on this link.
    const fs::path lockPath = LockPathOf(path);
    const int lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd < 0) {
        error = "cannot create the lock " + lockPath.string() + ": " +
                std::generic_category().message(errno);
        return false;
    }
    // The kernel drops this lock when its holder dies, even by SIGKILL, so a leftover lock file
    // alone blocks nobody.
    if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        ::close(lockFd);
        error = "the link " + link + " belongs to a simulator that is still running";
        return false;
    }

    // Looks at the link itself, since following a stale link to a vanished terminal would report
    // that nothing is there.
    const fs::file_status status = fs::symlink_status(path, ec);
    if (fs::is_symlink(status)) {
        // Left behind by a simulator that could not clean up.
        replaced_ = fs::read_symlink(path, ec).string();
    } else if (fs::exists(status)) {
        ::close(lockFd);
        error = "cannot create the link " + link + ": something that is no link is in its place";
        return false;
    }

    // Made under a temporary name and renamed over the old link in one step.
    const fs::path temporary = path.string() + ".tmp" + std::to_string(::getpid());
    fs::remove(temporary, ec);
    fs::create_symlink(target, temporary, ec);
    if (!ec)
        fs::rename(temporary, path, ec);
    if (ec) {
        // The message is built first, because the remove below overwrites ec.
        error = "cannot create the link " + link + ": " + ec.message();
        fs::remove(temporary, ec);
        ::close(lockFd);
        replaced_.clear();
        return false;
    }
    link_ = link;
    target_ = target;
    lockPath_ = lockPath.string();
    lockFd_ = lockFd;
    return true;
}

void PortLink::remove() {
    if (link_.empty())
        return;
    std::error_code ec;
    // A link that now points elsewhere belongs to someone else and is left in place.
    if (fs::is_symlink(link_, ec) && fs::read_symlink(link_, ec) == target_)
        fs::remove(link_, ec);
    link_.clear();
    if (lockFd_ >= 0) {
        fs::remove(lockPath_, ec);
        ::close(lockFd_);
        lockFd_ = -1;
    }
}

} // namespace tarvo
