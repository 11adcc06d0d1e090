#pragma once

#include "desktop/DocumentOpener.h"

namespace tarvo {

// Documents opened through the desktop's handler for their type.
class QtDocumentOpener final : public DocumentOpener {
  public:
    bool openDocument(const QString& path) override;
};

} // namespace tarvo
