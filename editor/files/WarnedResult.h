#pragma once

#include "common/Result.h"

#include <string>
#include <utility>

namespace tarvo {

// Outcome of reading or writing a definition or image file: the result (on
// failure its error is the text the editor shows in its error box) and, on
// success, a warning the user should know about; empty when there is none.
class [[nodiscard]] WarnedResult {
  public:
    WarnedResult(Result result) : result_(std::move(result)) {}
    static WarnedResult success(std::string warning = {}) {
        WarnedResult done(Result::success());
        done.warning_ = std::move(warning);
        return done;
    }
    static WarnedResult failure(std::string error) { return Result::failure(std::move(error)); }

    [[nodiscard]] bool ok() const { return result_.ok(); }
    [[nodiscard]] const std::string& error() const { return result_.error(); }
    [[nodiscard]] const std::string& warning() const { return warning_; }

  private:
    Result result_;
    std::string warning_;
};

} // namespace tarvo
