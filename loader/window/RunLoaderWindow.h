#pragma once

namespace tarvo::loader {

// TarvoLoad with its window: runs the window until it closes and returns the
// exit status.
int RunLoaderWindow(int argc, char** argv);

} // namespace tarvo::loader
