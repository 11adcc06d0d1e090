#include "PortLink.h"

#include <filesystem>
#include <unistd.h>

namespace tarvo {

namespace fs = std::filesystem;

PortLink::~PortLink() {
    remove();
}

bool PortLink::create(const std::string& link, const std::string& target, std::string& error) {
    remove();
    std::error_code ec;
    const fs::path path(link);
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), ec);
    // Made under a temporary name and renamed over the old link in one step.
    const fs::path temporary = path.string() + ".tmp" + std::to_string(::getpid());
    fs::remove(temporary, ec);
    fs::create_symlink(target, temporary, ec);
    if (!ec)
        fs::rename(temporary, path, ec);
    if (ec) {
        error = "cannot create the link " + link + ": " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    link_ = link;
    target_ = target;
    return true;
}

void PortLink::remove() {
    if (link_.empty())
        return;
    std::error_code ec;
    if (fs::is_symlink(link_, ec) && fs::read_symlink(link_, ec) == target_)
        fs::remove(link_, ec);
    link_.clear();
}

} // namespace tarvo
