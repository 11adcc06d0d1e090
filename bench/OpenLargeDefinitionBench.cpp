// Opening very large definition files: the time and the peak memory of reading
// one into the model (what Open, the program's argument and --export do), each
// in a process of its own so that every figure starts from the same memory.
//
//   bench_open_large_definition [FOLDER]
//
// The files are written into FOLDER (a fresh temporary folder by default):
// definitions of 160,000 sections (about 4 MB), of the largest size the editor
// reads, and of 100 MB. Each is read three times; the figures are the best
// time and the highest peak, with "held" the peak less that of a process that
// reads nothing. When the editor program lies beside this one, its --export
// of each file is measured the same way, the program's start included, with
// "held" over the peak of its --version.
#include "bench/ProgramRun.h"
#include "common/SettingsFolder.h"
#include "editor/files/DefinitionSource.h"
#include "editor/files/FileIO.h"
#include "editor/files/LayoutOnlyWindow.h"
#include "editor/files/UserDataImage.h"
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

using namespace tarvo;

// Writes sections "[KEYn]" with one key each until the file holds `bytes`.
std::string WriteSections(const std::string& path, std::uint64_t bytes, long* sections) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::string chunk = "[GLOBAL_PARAMETERS]\r\nNumber_Of_Keys=48\r\n";
    std::uint64_t written = 0;
    long n = 0;
    while (written + chunk.size() <= bytes) {
        out << chunk;
        written += chunk.size();
        chunk = "[KEY" + std::to_string(n++) + "]\r\nKeyType=0\r\n";
    }
    *sections = n;
    return path;
}

struct Run {
    bool ok = false;
    double ms = 0;
    long peakKiB = 0;
    std::string error;
};

// Reads `path` into a fresh model in a child process (or nothing, for an empty
// path) and returns how it went.
Run ReadInChild(const std::string& path, const std::string& documents) {
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    std::fflush(nullptr); // what is printed is printed once
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        std::string report = "1 0 ";
        if (!path.empty()) {
            TKeypadClass keypad;
            LayoutOnlyWindow window(48);
            FileIO files(keypad, window, SettingsFolder(documents));
            const auto start = std::chrono::steady_clock::now();
            const WarnedResult result = files.LoadDefinitionFile(path);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            report =
                std::string(result.ok() ? "1 " : "0 ") + std::to_string(ms) + " " + result.error();
        }
        [[maybe_unused]] const ssize_t n = ::write(fds[1], report.data(), report.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    struct rusage usage {};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child)
        return {};
    Run run;
    run.peakKiB = usage.ru_maxrss;
    const auto space = report.find(' ', 2);
    run.ok = report.rfind("1 ", 0) == 0;
    run.ms = std::stod(report.substr(2, space - 2));
    run.error = space == std::string::npos ? "" : report.substr(space + 1);
    return run;
}

// Runs the editor program on `arguments` with HOME in `home`: its wall time
// and peak memory, the program's start included.
Run RunProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& home) {
    const bench::ProgramRun child = bench::RunProgram(program, arguments, home);
    Run run;
    run.ok = child.ok;
    run.ms = child.wallMs;
    run.peakKiB = child.peakKiB;
    return run;
}

// The editor program beside this one, when it is there.
std::string EditorProgram(const char* self) {
    std::string path = self;
    const auto slash = path.rfind('/');
    path =
        (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) + "/KeywrightTarvo";
    return ::access(path.c_str(), X_OK) == 0 ? path : std::string();
}

} // namespace

int main(int argc, char** argv) {
    test::TempFolder temp;
    const std::string folder = argc > 1 ? argv[1] : temp.path();
    const std::string documents = temp.path() + "/Documents";

    struct Case {
        const char* name;
        std::uint64_t bytes;
    } cases[] = {
        {"160,000 sections", 0},
        {"the largest read", kMaxDefinitionFileBytes},
        {"100 MB", 100'000'000},
    };
    const Run baseline = ReadInChild({}, documents);
    const std::string program = EditorProgram(argv[0]);
    const Run programBaseline =
        program.empty() ? Run{} : RunProgram(program, {"--version"}, temp.path());
    std::printf("%-18s %12s %10s %9s %10s %10s  %s\n", "definition", "bytes", "sections", "time ms",
                "peak KiB", "held KiB", "result");
    for (const Case& c : cases) {
        long sections = 0;
        std::string path;
        if (c.bytes == 0) {
            // As in the report: 160,000 sections of one key each.
            path = folder + "/sections.ckd";
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << "[GLOBAL_PARAMETERS]\r\nNumber_Of_Keys=48\r\n";
            for (sections = 0; sections < 160000; ++sections)
                out << "[KEY" << sections << "]\r\nKeyType=0\r\n";
        } else {
            path =
                WriteSections(folder + "/" + std::to_string(c.bytes) + ".ckd", c.bytes, &sections);
        }
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        const long long size = static_cast<long long>(in.tellg());
        Run best;
        for (int i = 0; i < 3; ++i) {
            const Run run = ReadInChild(path, documents);
            if (i == 0 || run.ms < best.ms)
                best.ms = run.ms;
            best.peakKiB = std::max(best.peakKiB, run.peakKiB);
            best.ok = run.ok;
            best.error = run.error;
        }
        std::printf("%-18s %12lld %10ld %9.1f %10ld %10ld  %s\n", c.name, size, sections, best.ms,
                    best.peakKiB, best.peakKiB - baseline.peakKiB,
                    best.ok
                        ? "read"
                        : ("refused: " + best.error.substr(best.error.rfind(": ") + 2)).c_str());
        if (!program.empty()) {
            // The whole command line: --export reads the definition the same
            // way and writes its image.
            Run whole;
            for (int i = 0; i < 3; ++i) {
                const Run run = RunProgram(program, {"--export", path}, temp.path());
                if (i == 0 || run.ms < whole.ms)
                    whole.ms = run.ms;
                whole.peakKiB = std::max(whole.peakKiB, run.peakKiB);
                whole.ok = run.ok;
            }
            std::printf("%-18s %12s %10s %9.1f %10ld %10ld  %s\n", "  --export", "", "", whole.ms,
                        whole.peakKiB, whole.peakKiB - programBaseline.peakKiB,
                        whole.ok ? "exported" : "refused");
        }
        std::remove(path.c_str());
        std::remove(HexPathFor(path).c_str());
    }
    return 0;
}
