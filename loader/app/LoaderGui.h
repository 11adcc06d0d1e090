#pragma once

namespace tarvo {

// TarvoLoad with its window: runs the window until it closes and returns the
// exit status.
int RunLoaderGui(int argc, char** argv);

} // namespace tarvo
