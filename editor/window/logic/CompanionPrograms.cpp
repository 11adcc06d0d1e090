/*
 * Builds the paths of the companion programs and picks the one that tests a keypad.
 * ChooseTestCommand returns a bare name, which its caller turns into a path with ProgramFile.
 */
#include "editor/window/logic/CompanionPrograms.h"

namespace tarvo {

std::string ProgramFile(const std::string& folder, std::string_view name) {
    std::string path = folder;
    // An empty folder gets no slash, which would make the path start at the root.
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += name;
#ifdef _WIN32
    path += ".exe";
#endif
    return path;
}

TestCommand ChooseTestCommand(std::uint8_t opMode, int comPort) {
    if (opMode == kPcKeyboardHostMode)
        return {kKeyTestProgram, {}, false};
    if (comPort == 0)
        return {kSerialTestProgram, {}, true};
    if (comPort > 0)
        return {kSerialTestProgram, {std::to_string(comPort)}, true};
    return {{}, {}, true};
}

} // namespace tarvo
