#pragma once

#include "OpenFileChooser.h"

class QFileDialog;

namespace tarvo {

// The toolkit's file-open dialog, owned by the active window.
class QtOpenFileChooser final : public OpenFileChooser {
  public:
    std::optional<std::string> chooseFileToOpen(const OpenFileRequest& request) override;
};

// Fills a file-open dialog from the request; the dialog is not shown.
void SetUpOpenDialog(QFileDialog& dialog, const OpenFileRequest& request);

} // namespace tarvo
