#include "common/SaveTarget.h"
#include "common/SystemErrorText.h"

#include <cerrno>
#include <climits>
#include <deque>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace tarvo {

namespace {

// As many links as the kernel follows in one path before it gives up.
constexpr int kMostLinksFollowed = 40;

// The names of a path between its slashes, without empty ones.
std::deque<std::string> namesOf(std::string_view path) {
    std::deque<std::string> names;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        if (slash > start)
            names.emplace_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return names;
}

std::string within(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The folder holding the last name of `resolved`, a path without links, so
// that taking its last name away is the same as going up.
std::string upFrom(const std::string& resolved) {
    if (resolved.empty())
        return "..";
    if (resolved == "/")
        return resolved;
    const std::size_t slash = resolved.rfind('/');
    const std::string last = slash == std::string::npos ? resolved : resolved.substr(slash + 1);
    if (last == "..")
        return resolved + "/..";
    if (slash == std::string::npos)
        return "";
    return slash == 0 ? "/" : resolved.substr(0, slash);
}

// Whether open() may follow a link with the kernel's protected-links rule on:
// a link in a folder that is sticky and writable by everyone is followed only
// when it is the user's own or its owner owns the folder too.
bool mayFollow(const struct stat& link, const struct stat& folder) {
    const mode_t shared = S_ISVTX | S_IWOTH;
    if ((folder.st_mode & shared) != shared)
        return true;
    return link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

Result failed(const std::string& path, const std::string& reason) {
    return Result::failure("Unable to write to " + path + ": " + reason);
}

SaveTarget refused(const std::string& path, const std::string& reason) {
    SaveTarget target;
    target.result = failed(path, reason);
    return target;
}

// The text of the link at `link`, or nothing with errno set.
bool readLink(const std::string& link, std::string& text) {
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        const ssize_t n = ::readlink(link.c_str(), buffer.data(), buffer.size());
        if (n < 0)
            return false;
        if (static_cast<std::size_t>(n) < buffer.size()) {
            text.assign(buffer.data(), static_cast<std::size_t>(n));
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string currentFolder() {
    std::vector<char> buffer(PATH_MAX);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

} // namespace

SaveTarget resolveSaveTarget(const std::string& path) {
    SaveTarget target;
    // An empty path, or one that ends in a slash, names no file to replace;
    // the write says why.
    if (path.empty() || path.back() == '/') {
        target.path = path;
        return target;
    }
    std::deque<std::string> names = namesOf(path);
    // Resolved from the root, so that a followed link can be named in full.
    std::string resolved = path.front() == '/' ? "/" : currentFolder();
    int linksFollowed = 0;
    while (!names.empty()) {
        const std::string name = std::move(names.front());
        names.pop_front();
        if (name == ".")
            continue;
        if (name == "..") {
            resolved = upFrom(resolved);
            continue;
        }
        const std::string next = within(resolved, name);
        struct stat info {};
        if (::lstat(next.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            resolved = next;
            // What is missing or no folder ends the walk: the rest of the path
            // is for the write to try, which then tells the system's reason.
            if (!names.empty() && !S_ISDIR(info.st_mode)) {
                for (const std::string& rest : names)
                    resolved = within(resolved, rest);
                break;
            }
            continue;
        }
        struct stat folder {};
        const std::string folderPath = resolved.empty() ? "." : resolved;
        if (::stat(folderPath.c_str(), &folder) != 0)
            return refused(path, SystemErrorText(errno));
        if (!mayFollow(info, folder))
            return refused(path, next + " is a link of another user in a shared folder (sticky and "
                                        "writable by everyone); it is not followed");
        if (++linksFollowed > kMostLinksFollowed)
            return refused(path, SystemErrorText(ELOOP));
        std::string text;
        if (!readLink(next, text))
            return refused(path, SystemErrorText(errno));
        std::deque<std::string> linked = namesOf(text);
        names.insert(names.begin(), linked.begin(), linked.end());
        if (!text.empty() && text.front() == '/')
            resolved = "/";
        target.followedLink = true;
    }
    target.path = target.followedLink ? resolved : path;
    return target;
}

} // namespace tarvo
