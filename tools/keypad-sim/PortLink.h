#pragma once

#include <string>

namespace tarvo {

// A symbolic link naming the simulated port ("<settings folder>/ports/COM3"), so
// the loader finds the pseudo-terminal by its port number. Removed again by the
// destructor, unless something else has replaced it meanwhile.
//
// A simulator that is killed (SIGKILL) cannot remove its link, which then points
// at a terminal number another program may get next. So each simulator holds a
// lock beside its link (".COM3.lock") while it runs: a link found at start whose
// lock nobody holds is stale and is replaced; one whose lock is held belongs to
// a running simulator and is left alone.
class PortLink {
  public:
    PortLink() = default;
    ~PortLink();
    PortLink(const PortLink&) = delete;
    PortLink& operator=(const PortLink&) = delete;

    // Makes `link` point at `target`, replacing a stale link and creating
    // missing folders above it. Refuses (false, `error` set) when a running
    // simulator holds the link, when something that is no link is in its
    // place, or when the link cannot be made.
    bool create(const std::string& link, const std::string& target, std::string& error);
    void remove();

    // The target of the stale link that create replaced; empty when there was none.
    const std::string& replacedTarget() const { return replaced_; }

  private:
    std::string link_;
    std::string target_;
    std::string lockPath_;
    int lockFd_ = -1;
    std::string replaced_;
};

} // namespace tarvo
