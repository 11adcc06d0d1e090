/*
 * Runs one table of argument lists and stored port numbers through ChoosePelsaPort and checks both
 * the port chosen and whether a problem text came with it.
 */
#include "companions/pelsa/PelsaPort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvo {
namespace {

struct PortCase {
    std::vector<std::string> arguments;
    int stored;
    int comPort; // 0: a problem is reported
};

TEST(PelsaPortTest, ArgumentOrSettingsFile) {
    // An argument that is present decides alone, even a bad one: "0" with 4 stored gives 0 and a
    // problem, not port 4.
    const PortCase cases[] = {
        {{}, 4, 4},           {{}, 0, 0},        {{}, -1, 0},   {{"3"}, 4, 3},
        {{"12", "x"}, 0, 12}, {{"255"}, 0, 255}, {{"0"}, 4, 0}, {{"256"}, 4, 0},
        {{"COM3"}, 4, 0},     {{"3x"}, 4, 0},    {{""}, 4, 0},  {{"-2"}, 4, 0},
    };
    for (const PortCase& c : cases) {
        const std::string what =
            (c.arguments.empty() ? std::string("no argument") : "\"" + c.arguments[0] + "\"") +
            ", stored " + std::to_string(c.stored);
        const PelsaPort port = ChoosePelsaPort(c.arguments, c.stored);
        EXPECT_EQ(port.comPort, c.comPort) << what;
        // Port and problem exclude each other: 12 needs an empty problem, 0 a filled one.
        EXPECT_EQ(port.problem.empty(), c.comPort > 0) << what;
    }
}

} // namespace
} // namespace tarvo
