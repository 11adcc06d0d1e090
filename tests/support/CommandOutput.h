#pragma once

// What a shell command line writes on its standard output, for tests that read
// a file back through a tool (mandoc, pdftotext, ...); "" when it could not run.

#include <cstdio>
#include <string>

namespace tarvo::test {

inline std::string CommandOutput(const std::string& command) {
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, n);
        ::pclose(pipe);
    }
    return text;
}

} // namespace tarvo::test
