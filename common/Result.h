#pragma once

#include <string>
#include <utility>

namespace tarvo {

// Outcome of file or device work: success, or failure with the text to show the
// user (for a file, the path and the system's reason).
class [[nodiscard]] Result {
  public:
    static Result success() { return Result(); }
    static Result failure(std::string error) { return Result(std::move(error)); }

    [[nodiscard]] bool ok() const { return ok_; }
    // Empty on success.
    [[nodiscard]] const std::string& error() const { return error_; }

  private:
    Result() = default;
    explicit Result(std::string error) : ok_(false), error_(std::move(error)) {}

    bool ok_ = true;
    std::string error_;
};

} // namespace tarvo
