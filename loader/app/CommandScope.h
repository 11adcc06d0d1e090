#pragma once

#include "loader/app/LoaderSession.h"

namespace tarvo {

// Marks the session busy for the length of one command; a command started
// while another runs is not entered.
class LoaderSession::CommandScope {
  public:
    explicit CommandScope(LoaderSession& session) : session_(session), entered_(!session.busy_) {
        if (!entered_)
            return;
        session_.busy_ = true;
        session_.view_.setBusy(true);
    }
    ~CommandScope() {
        if (!entered_)
            return;
        // The view may let pending messages run while it leaves the busy
        // state; the session still refuses commands until then.
        session_.view_.setBusy(false);
        session_.busy_ = false;
    }
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

    bool entered() const { return entered_; }

  private:
    LoaderSession& session_;
    bool entered_;
};

} // namespace tarvo
