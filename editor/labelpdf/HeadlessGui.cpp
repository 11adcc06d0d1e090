#include "editor/labelpdf/HeadlessGui.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGlobal>

#include <cstdio>
#include <string>
#include <vector>

namespace tarvo::labels {

namespace {

// The toolkit's notes about its surroundings (no runtime folder, a font
// substituted) mean nothing to a user of the command line, whose command
// reports its own failures; its errors still reach standard error.
void ErrorsOnly(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg)
        return;
    std::fputs(qPrintable(qFormatLogMessage(type, context, message) + QLatin1Char('\n')), stderr);
}

} // namespace

// The application keeps references to its argument count and words for as
// long as it lives.
struct HeadlessGui::State {
    std::vector<std::string> words;
    std::vector<char*> argv;
    int argc = 0;
    QtMessageHandler previousHandler = nullptr;
    std::unique_ptr<QGuiApplication> app;
};

HeadlessGui::HeadlessGui() {
    if (QCoreApplication::instance())
        return;
    state_ = std::make_unique<State>();
    state_->words.emplace_back("KeywrightTarvo");
#ifndef _WIN32
    // No display is needed to measure and draw text; Windows' own platform
    // works without one.
    state_->words.emplace_back("-platform");
    state_->words.emplace_back("offscreen");
#endif
    for (std::string& word : state_->words)
        state_->argv.push_back(word.data());
    state_->argv.push_back(nullptr);
    state_->argc = static_cast<int>(state_->words.size());
    state_->previousHandler = qInstallMessageHandler(ErrorsOnly);
    state_->app = std::make_unique<QGuiApplication>(state_->argc, state_->argv.data());
}

HeadlessGui::~HeadlessGui() {
    if (!state_)
        return;
    state_->app.reset();
    qInstallMessageHandler(state_->previousHandler);
}

} // namespace tarvo::labels
