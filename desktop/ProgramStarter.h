#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace tarvo {

// A program started to be waited for.
class RunningProgram {
  public:
    virtual ~RunningProgram() = default;

    // Waits at most `milliseconds` for the program to end; true once it has.
    virtual bool waitForFinished(int milliseconds) = 0;
};

// Starting other programs (the companions, the loader). Windows ask through
// this interface only, so tests can record what would have started.
class ProgramStarter {
  public:
    virtual ~ProgramStarter() = default;

    // Starts `program` with `arguments` (a list, never a shell command line)
    // in the working folder and leaves it running on its own. False when it
    // could not be started.
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;

    // Starts `program` without arguments, in a process group of its own, to
    // be waited for. Nothing when it could not be started.
    virtual std::unique_ptr<RunningProgram> start(const QString& program) = 0;
};

} // namespace tarvo
