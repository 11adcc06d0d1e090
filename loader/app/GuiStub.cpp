// Stands in for the window until it is built: explains and shows the usage.

#include "CliOptions.h"
#include "LoaderCli.h"
#include "LoaderGui.h"

#include <iostream>

namespace tarvo {

int RunLoaderGui(int, char**) {
    std::cerr << "TarvoLoad: this build has no window yet; use --cli.\n\n" << LoaderUsage();
    return kExitUsage;
}

} // namespace tarvo
