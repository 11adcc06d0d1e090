// The main window's file commands: New, Open, Save and Save As, and the
// question about unsaved changes before the window closes. The session does
// the work.
#include "editor/window/TfrmMain.h"

#include <QCloseEvent>

namespace tarvo::editor {

void TfrmMain::ToolBtnNewClick() {
    session_.New();
}

void TfrmMain::ToolBtnOpenClick() {
    session_.Open();
}

void TfrmMain::ToolBtnSaveClick() {
    session_.Save();
}

void TfrmMain::ToolBtnSaveAsClick() {
    session_.SaveAs();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    if (!session_.Close()) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace tarvo::editor
