#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace tarvo {
struct StopSignalRecord;
}

namespace tarvo::loader {

// Turns the stop signals (SIGINT, SIGTERM, SIGHUP) into a call on the window's
// thread while it lives: their handlers only write a byte into a pipe, whose
// other end a socket notifier watches. Without pipes to watch (Windows)
// nothing is called.
class StopSignalNotifier {
  public:
    explicit StopSignalNotifier(std::function<void()> onStop);
    ~StopSignalNotifier();
    // The latest stop signal caught since the window started, 0 when none came.
    int stoppedBy() const;
    StopSignalNotifier(const StopSignalNotifier&) = delete;
    StopSignalNotifier& operator=(const StopSignalNotifier&) = delete;

  private:
    void drain();

    std::function<void()> onStop_;
    const StopSignalRecord* record_ = nullptr;
    int readFd_ = -1;
    int writeFd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace tarvo::loader
