/*
 * Shows a modal file dialog built from a request and returns the chosen path, or nothing when the
 * user cancels. Opening and saving share Run, where the flag changes only the accept mode and
 * whether the file must already exist.
 */
#include "QtFileChooser.h"

#include "DialogFilter.h"

#include <QFileDialog>
#include <QStringList>

namespace tarvo {

std::optional<QString> QtFileChooser::ChooseFileToOpen(const FileDialogRequest& request) {
    return Run(request, false);
}

std::optional<QString> QtFileChooser::ChooseFileToSave(const FileDialogRequest& request) {
    return Run(request, true);
}

std::optional<QString> QtFileChooser::Run(const FileDialogRequest& request, bool save) {
    QFileDialog dialog(parent_, request.title, request.folder);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);

    const NameFilters filters = ToNameFilters(request.filter.toStdString());
    QStringList names;
    for (const std::string& name : filters.filters)
        names << QString::fromStdString(name);
    if (!names.isEmpty()) {
        dialog.setOption(QFileDialog::HideNameFilterDetails, filters.hideDetails);
        dialog.setNameFilters(names);
        // filterIndex counts from 1: with three filters, 1 selects names[0], while 0 and 4 fall
        // outside the list and leave the dialog's own choice.
        const qsizetype index = request.filterIndex - 1;
        if (index >= 0 && index < names.size())
            dialog.selectNameFilter(names[index]);
    }
    // Qt adds this to a typed name that has no suffix.
    dialog.setDefaultSuffix(request.defaultExtension);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.first();
}

} // namespace tarvo
