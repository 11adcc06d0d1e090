#pragma once

#include <string>

namespace tarvo {

// A symbolic link naming the simulated port ("<settings folder>/ports/COM3"), so
// the loader finds the pseudo-terminal by its port number. Removed again by the
// destructor, unless something else has replaced it meanwhile.
class PortLink {
  public:
    PortLink() = default;
    ~PortLink();
    PortLink(const PortLink&) = delete;
    PortLink& operator=(const PortLink&) = delete;

    // Makes `link` point at `target`, replacing whatever `link` was and creating
    // missing folders above it. False with `error` set on failure.
    bool create(const std::string& link, const std::string& target, std::string& error);
    void remove();

  private:
    std::string link_;
    std::string target_;
};

} // namespace tarvo
