#pragma once

#include <QString>

namespace tarvo {

// Opening documents (the help files, the keycap templates) with the desktop's
// application for them. Windows ask through this interface only, so tests can
// record what would have been opened.
class DocumentOpener {
  public:
    virtual ~DocumentOpener() = default;

    // Opens the document at `path`. False when that could not be done.
    virtual bool openDocument(const QString& path) = 0;
};

} // namespace tarvo
