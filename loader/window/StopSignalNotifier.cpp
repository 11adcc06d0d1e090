#include "loader/window/StopSignalNotifier.h"

#include "loader/cli/StopSignals.h"

#include <QSocketNotifier>

#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tarvo::loader {

namespace {

#ifndef _WIN32
// Neither end may block: the handler must return at once, and the drain ends
// when the pipe is empty.
bool MakeNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0 &&
           ::fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}
#endif

} // namespace

StopSignalNotifier::StopSignalNotifier(std::function<void()> onStop) : onStop_(std::move(onStop)) {
#ifndef _WIN32
    int fds[2] = {-1, -1};
    if (::pipe(fds) != 0)
        return;
    readFd_ = fds[0];
    writeFd_ = fds[1];
    if (!MakeNonBlocking(readFd_) || !MakeNonBlocking(writeFd_))
        return;
    notifier_ = std::make_unique<QSocketNotifier>(readFd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { drain(); });
    record_ = &CatchStopSignals(writeFd_);
#endif
}

int StopSignalNotifier::stoppedBy() const {
    if (record_ == nullptr || record_->count.load(std::memory_order_relaxed) == 0)
        return 0;
    return record_->latest.load(std::memory_order_relaxed);
}

StopSignalNotifier::~StopSignalNotifier() {
#ifndef _WIN32
    // The handlers stay (they only count from now on): a signal while the
    // program ends stops nothing that is still running.
    if (notifier_)
        CatchStopSignals(-1);
    notifier_.reset();
    if (readFd_ >= 0)
        ::close(readFd_);
    if (writeFd_ >= 0)
        ::close(writeFd_);
#endif
}

void StopSignalNotifier::drain() {
#ifndef _WIN32
    char buffer[64];
    while (::read(readFd_, buffer, sizeof buffer) > 0) {
    }
#endif
    if (onStop_)
        onStop_();
}

} // namespace tarvo::loader
