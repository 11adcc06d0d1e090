#include "desktop/QtProgramStarter.h"

#include <QProcess>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace tarvo {

namespace {

class QtRunningProgram final : public RunningProgram {
  public:
    explicit QtRunningProgram(std::unique_ptr<QProcess> process) : process_(std::move(process)) {}

    bool waitForFinished(int milliseconds) override {
        return process_->state() == QProcess::NotRunning || process_->waitForFinished(milliseconds);
    }

  private:
    std::unique_ptr<QProcess> process_;
};

} // namespace

bool QtProgramStarter::startDetached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

std::unique_ptr<RunningProgram> QtProgramStarter::start(const QString& program) {
    auto process = std::make_unique<QProcess>();
    process->setProgram(program);
    // The program writes where its caller writes and reads nothing from it.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
#ifdef Q_OS_UNIX
    // A process group of its own: a Ctrl+C meant for the caller's terminal
    // does not reach it.
    process->setChildProcessModifier([] { ::setpgid(0, 0); });
#endif
    process->start();
    if (!process->waitForStarted())
        return nullptr;
    return std::make_unique<QtRunningProgram>(std::move(process));
}

} // namespace tarvo
