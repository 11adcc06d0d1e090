#pragma once

#include "ProgramStarter.h"

namespace tarvo {

// Programs as child processes of the editor, documents through the desktop.
class QtProgramStarter final : public ProgramStarter {
  public:
    bool StartDetached(const QString& program, const QStringList& arguments) override;
    std::unique_ptr<RunningProgram> Start(const QString& program) override;
    bool OpenDocument(const QString& path) override;
};

} // namespace tarvo
