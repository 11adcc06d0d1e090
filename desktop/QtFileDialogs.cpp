/*
 * Both choosers go through one run, which fills a dialog from the request, blocks until the user
 * closes it and returns the first selected path. Only the save flag tells them apart. No value
 * comes back for a cancelled dialog or an empty selection.
 */
#include "desktop/QtFileDialogs.h"

#include "desktop/NameFilters.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

namespace tarvo {

void SetUpFileDialog(QFileDialog& dialog, const FileDialogRequest& request, bool save) {
    dialog.setObjectName(save ? QStringLiteral("SaveFileDialog")
                              : QStringLiteral("OpenFileDialog"));
    dialog.setWindowTitle(QString::fromStdString(request.title));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile lets a save name a file that does not exist yet, while opening needs one that does.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);

    const NameFilters filters = ToNameFilters(request.filters);
    QStringList names;
    for (const std::string& name : filters.filters)
        names << QString::fromStdString(name);
    if (!names.isEmpty()) {
        dialog.setOption(QFileDialog::HideNameFilterDetails, filters.hideDetails);
        dialog.setNameFilters(names);
        // The request counts filters from 1: with three filters, 3 selects names[2], while 0 or 4
        // selects none here.
        const qsizetype index = request.filterIndex - 1;
        if (index >= 0 && index < names.size())
            dialog.selectNameFilter(names[index]);
    }
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    if (!request.folder.empty())
        dialog.setDirectory(QString::fromStdString(request.folder));
    if (!request.fileName.empty())
        dialog.selectFile(QString::fromStdString(request.fileName));
}

std::optional<std::string> QtFileDialogs::chooseFileToOpen(const FileDialogRequest& request) {
    return run(request, false);
}

std::optional<std::string> QtFileDialogs::chooseFileToSave(const FileDialogRequest& request) {
    return run(request, true);
}

std::optional<std::string> QtFileDialogs::run(const FileDialogRequest& request, bool save) {
    // The active window is looked up at each call, so it may differ between dialogs; it can also
    // be null, which leaves the dialog without a parent.
    QFileDialog dialog(parent_ != nullptr ? parent_ : QApplication::activeWindow());
    SetUpFileDialog(dialog, request, save);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.front().toStdString();
}

} // namespace tarvo
