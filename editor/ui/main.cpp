// KeywrightTarvo: the macro editor for Tarvo keypads.
#include "TarvoVersion.h"

#include <cstdio>
#include <cstring>

namespace {

const char kUsage[] = "Usage: KeywrightTarvo [OPTION]... [DEFINITION.ckd]\n"
                      "Macro editor for Tarvo programmable keypads.\n"
                      "\n"
                      "  --help       show this help and exit\n"
                      "  --version    show the version and exit\n";

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("KeywrightTarvo %s\n", TARVO_VERSION);
            return 0;
        }
        std::fprintf(stderr, "KeywrightTarvo: unknown option '%s'\n%s", argv[i], kUsage);
        return 2;
    }
    std::fputs(kUsage, stdout);
    return 0;
}
