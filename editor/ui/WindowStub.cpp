// The editor built without Qt: only the command-line commands work.
#include "EditorWindow.h"

#include <cstdio>

namespace tarvo {

int RunEditorWindow(int& /*argc*/, char** /*argv*/) {
    std::fputs("KeywrightTarvo: this build has no window (Qt 6 Widgets was not found)\n", stderr);
    return 1;
}

} // namespace tarvo
