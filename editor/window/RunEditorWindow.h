#pragma once

namespace tarvo::editor {

// Runs the editor's window until it closes and returns the exit status. The
// arguments are the program's own; see WindowArguments.h for what they mean.
int RunEditorWindow(int& argc, char** argv);

} // namespace tarvo::editor
