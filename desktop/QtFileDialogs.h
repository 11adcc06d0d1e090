#pragma once

#include "desktop/FileDialogs.h"

class QFileDialog;
class QWidget;

namespace tarvo {

// Open and save dialogs as modal Qt file dialogs over `parent`, or over the
// active window when there is none.
class QtFileDialogs final : public FileDialogs {
  public:
    explicit QtFileDialogs(QWidget* parent = nullptr) : parent_(parent) {}

    std::optional<std::string> chooseFileToOpen(const FileDialogRequest& request) override;
    std::optional<std::string> chooseFileToSave(const FileDialogRequest& request) override;

  private:
    std::optional<std::string> run(const FileDialogRequest& request, bool save);

    QWidget* parent_;
};

// Fills a file dialog from the request: title, filters and the one shown
// first, folder, proposed name, default extension, and open or save mode. The
// dialog is not shown.
void SetUpFileDialog(QFileDialog& dialog, const FileDialogRequest& request, bool save);

} // namespace tarvo
