/*
 * Checks the choice of a companion program from the operating mode byte and the COM port, and the
 * building of its path from the program folder.
 */
#include "editor/window/logic/CompanionPrograms.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(CompanionPrograms, TestStartsTheProgramForTheHostMode) {
    struct Case {
        std::uint8_t opMode;
        int comPort;
        std::string_view program;
        std::vector<std::string> arguments;
        bool reportFailure;
    };
    // With mode 0x00, port 3 gives the argument "3", port 0 starts the serial program without
    // arguments, and port -1 gives no program while reportFailure stays true.
    const Case cases[] = {
        // A PC keyboard keypad is tested by its keys, whatever the port.
        {0x30, 3, kKeyTestProgram, {}, false},
        {0x30, -1, kKeyTestProgram, {}, false},
        {0x00, 0, kSerialTestProgram, {}, true},
        {0x00, 3, kSerialTestProgram, {"3"}, true},
        {0x20, 16, kSerialTestProgram, {"16"}, true},
        {0x10, 255, kSerialTestProgram, {"255"}, true},
        {0x00, -1, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.opMode) << " port " << c.comPort);
        const TestCommand command = ChooseTestCommand(c.opMode, c.comPort);
        EXPECT_EQ(command.program, c.program);
        EXPECT_EQ(command.arguments, c.arguments);
        EXPECT_EQ(command.reportFailure, c.reportFailure);
    }
}

TEST(CompanionPrograms, ProgramsLieInTheProgramFolder) {
#ifdef _WIN32
    EXPECT_EQ(ProgramFile("C:/Tarvo", kLoaderProgram), "C:/Tarvo/TarvoLoad.exe");
#else
    // The program folder may come with or without a trailing slash; both give exactly one
    // separator before the name.
    EXPECT_EQ(ProgramFile("/opt/tarvo/bin", kLoaderProgram), "/opt/tarvo/bin/TarvoLoad");
    EXPECT_EQ(ProgramFile("/opt/tarvo/bin/", kPortChooserProgram), "/opt/tarvo/bin/Linkpick");
#endif
}

} // namespace
} // namespace tarvo
