#pragma once

#include <string>

namespace tarvo {

// The reason for a system error number in fixed English words, whatever the
// locale: the window toolkit sets the locale from the environment, and the C
// library's own texts then change language, while logs, messages and the
// programs' output stay English. The common file errors have the texts of the
// C locale ("Permission denied", "Too many levels of symbolic links"); numbers
// outside the table get the C library's text.
std::string SystemErrorText(int error);

} // namespace tarvo
