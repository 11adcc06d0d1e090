#include "common/ParentConsole.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

// A window program started from a shell has no standard streams, and gets the
// shell's console for all three; a stream redirected to a file or a pipe keeps
// its place, and with all three redirected no console is attached at all.
TEST(ParentConsoleTest, ConnectsTheStreamsThatLeadNowhere) {
    struct Case {
        bool in, out, err;
        ConsoleStreams connected;
    };
    const Case cases[] = {
        {false, false, false, {true, true, true}}, // started from cmd.exe
        {false, true, false, {true, false, true}}, // > out.txt
        {false, true, true, {true, false, false}}, // > out.txt 2>&1
        {true, false, false, {false, true, true}}, // < in.txt
        {true, true, true, {false, false, false}}, // every stream redirected
    };
    for (const Case& c : cases) {
        const ConsoleStreams streams = StreamsToConnect(c.in, c.out, c.err);
        EXPECT_EQ(streams, c.connected) << c.in << c.out << c.err;
        EXPECT_EQ(streams.any(), !(c.in && c.out && c.err));
    }
}

} // namespace
} // namespace tarvo
