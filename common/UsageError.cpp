/*
 * Writes a two-line usage message to the given stream, escaping the first line through
 * TerminalText, and flushes it before returning.
 */
#include "common/UsageError.h"

#include "common/TerminalText.h"

#include <string>

namespace tarvo {

void ReportUsageError(std::ostream& err, std::string_view program, std::string_view problem) {
    const std::string name(program);
    err << TerminalText(name + ": " + std::string(problem)) << '\n'
        << "Try '" << name << " --help' for more information.\n";
    err.flush();
}

} // namespace tarvo
