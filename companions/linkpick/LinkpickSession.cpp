/*
 * Runs a modal port dialog and turns its outcome into an exit status. On acceptance the keypad is
 * queried first, then the settings file is written, then at most one note tells the user what went
 * wrong. The dialog, port and protocol are built on the session's own settings_ and
 * identification_, which carry the result of one step to the next.
 */
#include "companions/linkpick/LinkpickSession.h"

#include "desktop/MessageBoxes.h"
#include "loader/settings/LoaderSettingsFile.h"

#include <utility>

namespace tarvo {

namespace {
constexpr const char* kCaption = "Linkpick";
} // namespace

// Members are built in the order the class declares them, so both records must stay declared
// before port_, protocol_ and dialog_, which receive them.
LinkpickSession::LinkpickSession(std::string settingsFile, Clock& clock,
                                 SerialDeviceFactory devices, MessageBoxes& boxes)
    : settingsFile_(std::move(settingsFile)), boxes_(boxes),
      port_(settings_, clock, std::move(devices)), protocol_(port_, identification_, image_),
      dialog_(settings_, identification_, settingsFile_, port_, protocol_, boxes_) {}

int LinkpickSession::Run() {
    return Finish(dialog_.exec() == QDialog::Accepted);
}

int LinkpickSession::Finish(bool accepted) {
    if (!accepted)
        return kLinkpickCancelled;

    const int comPort = settings_.ComPort;
    if (comPort > 0)
        protocol_.QueryIdentification();
    else
        identification_.clear();
    // Comes after the query, because the ConnType stored here is the one the query leaves.
    const Result written = WriteSettings(settingsFile_, settings_, identification_.ConnType);
    if (!written.ok()) {
        ShowNote(boxes_, "The port could not be stored.\n" + written.error() + ".", kCaption);
        return kLinkpickCancelled;
    }

    const std::string name = "COM" + std::to_string(comPort);
    if (comPort <= 0)
        ShowNote(boxes_, "No port is chosen.", kCaption);
    else if (!identification_.PortOpened)
        ShowNote(boxes_,
                 "Could not open " + name + ": " + port_.LastOpenError() +
                     "\nThe port is stored all the same.",
                 kCaption);
    else if (identification_.ConnType == 0)
        ShowNote(boxes_, "No keypad answered on " + name + ".\nThe port is stored all the same.",
                 kCaption);
    return kLinkpickChosen;
}

} // namespace tarvo
