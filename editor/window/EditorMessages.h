#pragma once

#include "editor/session/EditorBoxes.h"

#include <QString>

#include <string>

namespace tarvo::editor {

// The editor's message boxes (editor/session/EditorBoxes.h) for texts the
// window builds with Qt.

inline void ShowError(MessageBoxes& boxes, const QString& text) {
    ShowError(boxes, std::string_view(text.toStdString()));
}

inline void ShowWarning(MessageBoxes& boxes, const QString& text) {
    ShowWarning(boxes, std::string_view(text.toStdString()));
}

} // namespace tarvo::editor
