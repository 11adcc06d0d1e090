#pragma once

#include "desktop/DocumentOpener.h"

#include <QStringList>

namespace tarvo::test {

// Documents in tests: records what would have been opened and opens nothing.
class RecordingDocumentOpener final : public DocumentOpener {
  public:
    bool openDocument(const QString& path) override {
        documents << path;
        return openSucceeds;
    }

    bool openSucceeds = true;
    QStringList documents;
};

} // namespace tarvo::test
