#pragma once

#include "FileChooser.h"

class QWidget;

namespace tarvo {

// Open and save dialogs as modal Qt file dialogs over `parent`.
class QtFileChooser final : public FileChooser {
  public:
    explicit QtFileChooser(QWidget* parent = nullptr) : parent_(parent) {}

    void setParent(QWidget* parent) { parent_ = parent; }

    std::optional<QString> ChooseFileToOpen(const FileDialogRequest& request) override;
    std::optional<QString> ChooseFileToSave(const FileDialogRequest& request) override;

  private:
    std::optional<QString> Run(const FileDialogRequest& request, bool save);

    QWidget* parent_;
};

} // namespace tarvo
