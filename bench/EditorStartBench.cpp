// The editor's start against that of an empty Qt Widgets window, each a
// process of its own, paired: both run once a round, the order switching every
// round so neither gains from the other's warm caches. The figures are the
// medians of the wall and processor times and of the rounds' ratios, for two
// ways of starting and quitting:
// - shown and painted: bench_editor_window (the editor's window built as the
//   program builds it) against bench_empty_window, each quitting once its
//   window is shown and painted in full;
// - picture saved: KeywrightTarvo --screenshot against bench_empty_window
//   --screenshot, each also writing a PNG picture of its window.
// The empty window is as large as the editor's in both.
//
//   bench_editor_start [ROUNDS]
//
// ROUNDS is 15 by default. The programs are those beside this one. Without a
// display the runs use Qt's offscreen platform (unless QT_QPA_PLATFORM says
// otherwise); HOME is a fresh temporary folder, so the editor's settings
// folders go there and not into the user's own. bench_editor_window --phases
// shows where the editor's start spends its time.
#include "bench/ProgramRun.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using tarvo::bench::RunProgram;
using Run = tarvo::bench::ProgramRun;

std::string Beside(const char* self, const std::string& name) {
    const std::string path = self;
    const auto slash = path.rfind('/');
    return (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) + "/" + name;
}

// The width and height a PNG file's header gives, as "WIDTHxHEIGHT"; empty
// when the file is no PNG picture.
std::string PngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[1] != 'P' ||
        header[2] != 'N' || header[3] != 'G')
        return {};
    const auto word = [&](int at) {
        return (static_cast<unsigned long>(header[at]) << 24) |
               (static_cast<unsigned long>(header[at + 1]) << 16) |
               (static_cast<unsigned long>(header[at + 2]) << 8) | header[at + 3];
    };
    return std::to_string(word(16)) + "x" + std::to_string(word(20));
}

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Contender {
    std::string program;
    std::vector<std::string> arguments;
};

// Runs both `rounds` times in alternating order and prints the medians; false
// when a run failed.
bool Compare(const char* title, const Contender& editor, const Contender& empty, int rounds,
             const std::string& home) {
    std::vector<double> editorWall, editorCpu, emptyWall, emptyCpu, wallRatio, cpuRatio;
    for (int round = 0; round < rounds; ++round) {
        Run e;
        Run b;
        if (round % 2 == 0) {
            b = RunProgram(empty.program, empty.arguments, home);
            e = RunProgram(editor.program, editor.arguments, home);
        } else {
            e = RunProgram(editor.program, editor.arguments, home);
            b = RunProgram(empty.program, empty.arguments, home);
        }
        if (!e.ok || !b.ok) {
            std::fprintf(stderr, "bench_editor_start: %s: round %d failed\n", title, round + 1);
            return false;
        }
        editorWall.push_back(e.wallMs);
        editorCpu.push_back(e.cpuMs);
        emptyWall.push_back(b.wallMs);
        emptyCpu.push_back(b.cpuMs);
        wallRatio.push_back(e.wallMs / b.wallMs);
        cpuRatio.push_back(e.cpuMs / std::max(b.cpuMs, 0.001));
    }
    std::printf("%s, %d rounds (medians)\n", title, rounds);
    std::printf("  %-20s %10s %10s\n", "", "wall ms", "cpu ms");
    std::printf("  %-20s %10.1f %10.1f\n", "empty Qt window", Median(emptyWall), Median(emptyCpu));
    std::printf("  %-20s %10.1f %10.1f\n", "editor", Median(editorWall), Median(editorCpu));
    std::printf("  %-20s %10.2f %10.2f\n", "ratio", Median(wallRatio), Median(cpuRatio));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const std::string editor = Beside(argv[0], "KeywrightTarvo");
    const std::string editorWindow = Beside(argv[0], "bench_editor_window");
    const std::string empty = Beside(argv[0], "bench_empty_window");
    tarvo::test::TempFolder home;
    if (home.path().empty()) {
        std::fputs("bench_editor_start: cannot make a temporary folder\n", stderr);
        return 1;
    }
    const std::string picture = home.file("window.png");

    // One start of each first: the editor's picture gives the empty window's
    // size, and the files all of them read are in the system's cache.
    const Run first = RunProgram(editor, {"--screenshot", picture}, home.path());
    const std::string size = PngSize(picture);
    if (!first.ok || size.empty()) {
        std::fprintf(stderr, "bench_editor_start: %s did not start and save its picture\n",
                     editor.c_str());
        return 1;
    }
    const Contender shownEditor{editorWindow, {}};
    const Contender shownEmpty{empty, {"--size", size}};
    const Contender savedEditor{editor, {"--screenshot", picture}};
    const Contender savedEmpty{empty, {"--screenshot", picture, "--size", size}};
    for (const Contender* contender : {&shownEditor, &shownEmpty, &savedEmpty}) {
        if (!RunProgram(contender->program, contender->arguments, home.path()).ok) {
            std::fprintf(stderr, "bench_editor_start: %s did not start\n",
                         contender->program.c_str());
            return 1;
        }
    }

    std::printf("window %s\n", size.c_str());
    if (!Compare("shown and painted", shownEditor, shownEmpty, rounds, home.path()) ||
        !Compare("picture saved", savedEditor, savedEmpty, rounds, home.path()))
        return 1;
    return 0;
}
