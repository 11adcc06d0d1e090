#include "QtOpenFileChooser.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

namespace tarvo {

namespace {

// "Keypad USER Files (*.hex)" already names its pattern the way the dialog
// reads it; a description without it gets the pattern added.
QString NameFilter(const FileFilter& filter) {
    const QString description = QString::fromStdString(filter.description);
    const QString pattern = QString::fromStdString(filter.pattern);
    if (description.contains(QLatin1Char('(') + pattern + QLatin1Char(')')))
        return description;
    return description + QStringLiteral(" (") + pattern + QLatin1Char(')');
}

} // namespace

void SetUpOpenDialog(QFileDialog& dialog, const OpenFileRequest& request) {
    dialog.setObjectName(QStringLiteral("OpenFileDialog"));
    dialog.setWindowTitle(QString::fromStdString(request.title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    QStringList filters;
    for (const FileFilter& filter : request.filters)
        filters << NameFilter(filter);
    dialog.setNameFilters(filters);
    if (!filters.isEmpty())
        dialog.selectNameFilter(filters.front());
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    // A missing folder leaves the dialog where it would start anyway.
    if (!request.initialFolder.empty())
        dialog.setDirectory(QString::fromStdString(request.initialFolder));
}

std::optional<std::string> QtOpenFileChooser::chooseFileToOpen(const OpenFileRequest& request) {
    QFileDialog dialog(QApplication::activeWindow());
    SetUpOpenDialog(dialog, request);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.front().toStdString();
}

} // namespace tarvo
