#pragma once

#include "desktop/ProgramStarter.h"

#include <QFileInfo>
#include <QSet>

#include <functional>
#include <vector>

namespace tarvo::test {

// Programs in tests: records what would have been started, and starts
// nothing. A program waited for ends at the poll the test
// chooses.
class RecordingProgramStarter final : public ProgramStarter {
  public:
    struct Started {
        QString program;
        QStringList arguments;
        bool detached = true;
    };

    bool startDetached(const QString& program, const QStringList& arguments) override {
        started.push_back({program, arguments, true});
        return !Fails(program);
    }

    std::unique_ptr<RunningProgram> start(const QString& program) override {
        started.push_back({program, {}, false});
        if (Fails(program))
            return nullptr;
        return std::make_unique<Polled>(*this);
    }

    // Programs, by file name, that cannot be started.
    QSet<QString> missing;
    // The poll at which a program waited for has ended (1: the first).
    int pollsUntilFinished = 1;
    // Called at every poll with its number, before it reports.
    std::function<void(int)> onPoll;

    std::vector<Started> started;
    // The time each poll was allowed to wait, in milliseconds.
    std::vector<int> pollWaits;

  private:
    class Polled final : public RunningProgram {
      public:
        explicit Polled(RecordingProgramStarter& owner) : owner_(owner) {}
        bool waitForFinished(int milliseconds) override {
            owner_.pollWaits.push_back(milliseconds);
            const int poll = static_cast<int>(owner_.pollWaits.size());
            if (owner_.onPoll)
                owner_.onPoll(poll);
            return poll >= owner_.pollsUntilFinished;
        }

      private:
        RecordingProgramStarter& owner_;
    };

    bool Fails(const QString& program) const {
        // By name without the folder and without Windows' ".exe".
        QString name = QFileInfo(program).fileName();
        if (name.endsWith(QLatin1String(".exe")))
            name.chop(4);
        return missing.contains(name);
    }
};

} // namespace tarvo::test
