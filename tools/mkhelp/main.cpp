// tarvo-mkhelp: renders a Markdown help document to a PDF file. Runs at build time,
// without a display.

#include "tools/mkhelp/HelpDocument.h"
#include "tools/mkhelp/HelpStyle.h"
#include "tools/mkhelp/PdfRenderer.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace {

// Qt's own notes about the environment (no runtime folder and the like) are no
// concern of a build step; warnings about the document itself still show.
void PrintMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg || message.startsWith("QStandardPaths:"))
        return;
    std::fprintf(stderr, "tarvo-mkhelp: %s\n", qPrintable(message));
}

int Fail(const QString& message) {
    std::fprintf(stderr, "tarvo-mkhelp: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    // A build tool: never look for a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(PrintMessage);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("tarvo-mkhelp"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Renders a Markdown help document to an A4 PDF file. Images are "
                       "looked up beside the Markdown file; missing ones are left out."));
    parser.addHelpOption();
    const QCommandLineOption titleOption(
        QStringLiteral("title"),
        QStringLiteral("The document title (default: the Markdown file's name)."),
        QStringLiteral("TEXT"));
    parser.addOption(titleOption);
    parser.addPositionalArgument(QStringLiteral("INPUT.md"), QStringLiteral("Markdown file"));
    parser.addPositionalArgument(QStringLiteral("OUTPUT.pdf"), QStringLiteral("PDF file"));
    parser.process(app);

    const QStringList files = parser.positionalArguments();
    if (files.size() != 2)
        return Fail(QStringLiteral("give one Markdown file and one PDF file (see --help)"));
    const QString title = parser.isSet(titleOption) ? parser.value(titleOption)
                                                    : QFileInfo(files[0]).completeBaseName();

    tarvo::HelpDocumentResult loaded =
        tarvo::LoadHelpDocument(files[0], tarvo::TextWidthInDocumentUnits());
    if (!loaded.document)
        return Fail(loaded.error);
    tarvo::StyleHelpDocument(*loaded.document);

    const QString error = tarvo::WritePdf(*loaded.document, title, files[1]);
    if (!error.isEmpty())
        return Fail(error);
    return 0;
}
