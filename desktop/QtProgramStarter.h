#pragma once

#include "desktop/ProgramStarter.h"

namespace tarvo {

// Programs as child processes of the calling program.
class QtProgramStarter final : public ProgramStarter {
  public:
    bool startDetached(const QString& program, const QStringList& arguments) override;
    std::unique_ptr<RunningProgram> start(const QString& program) override;
};

} // namespace tarvo
