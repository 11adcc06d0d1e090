#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace tarvo {

// A program the editor started and waits for.
class RunningProgram {
  public:
    virtual ~RunningProgram() = default;

    // Waits at most `milliseconds` for the program to end; true once it has.
    virtual bool WaitForFinished(int milliseconds) = 0;
};

// Starting the companion programs and opening documents. The window asks
// through this interface only, so tests can record what would have started.
class ProgramStarter {
  public:
    virtual ~ProgramStarter() = default;

    // Starts `program` with `arguments` (a list, never a shell command line)
    // in the editor's working folder and leaves it running on its own. False
    // when it could not be started.
    virtual bool StartDetached(const QString& program, const QStringList& arguments) = 0;

    // Starts `program` without arguments, in a process group of its own, to
    // be waited for. Nothing when it could not be started.
    virtual std::unique_ptr<RunningProgram> Start(const QString& program) = 0;

    // Opens the document at `path` with the desktop's application for it.
    // False when that could not be done.
    virtual bool OpenDocument(const QString& path) = 0;
};

} // namespace tarvo
