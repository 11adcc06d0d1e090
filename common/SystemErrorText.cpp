/*
 * Turns a system error number into English text by searching a fixed table from the top and
 * falling back to the C++ generic category for numbers it does not hold. The table is constant and
 * no state is kept between calls.
 */
#include "common/SystemErrorText.h"

#include <cerrno>
#include <system_error>

namespace tarvo {

namespace {

// Pairs an error number with its text. The text is a bare pointer that nothing frees, so entries
// must be string literals or otherwise outlive the table.
struct ErrorText {
    int error;
    const char* text;
};

// The errors a file, folder or port can meet, with the C locale's texts. Some
// are not in every C library's <cerrno>.
constexpr ErrorText kErrorTexts[] = {
    {EPERM, "Operation not permitted"},
    {ENOENT, "No such file or directory"},
    {EINTR, "Interrupted system call"},
    {EIO, "Input/output error"},
    {ENXIO, "No such device or address"},
    {E2BIG, "Argument list too long"},
    {EBADF, "Bad file descriptor"},
    {EAGAIN, "Resource temporarily unavailable"},
    {ENOMEM, "Cannot allocate memory"},
    {EACCES, "Permission denied"},
    {EBUSY, "Device or resource busy"},
    {EEXIST, "File exists"},
    {EXDEV, "Invalid cross-device link"},
    {ENODEV, "No such device"},
    {ENOTDIR, "Not a directory"},
    {EISDIR, "Is a directory"},
    {EINVAL, "Invalid argument"},
    {ENFILE, "Too many open files in system"},
    {EMFILE, "Too many open files"},
    {ENOTTY, "Inappropriate ioctl for device"},
#ifdef ETXTBSY
    {ETXTBSY, "Text file busy"},
#endif
    {EFBIG, "File too large"},
    {ENOSPC, "No space left on device"},
    {ESPIPE, "Illegal seek"},
    {EROFS, "Read-only file system"},
    {EMLINK, "Too many links"},
    {EPIPE, "Broken pipe"},
    {ENAMETOOLONG, "File name too long"},
    {ENOTEMPTY, "Directory not empty"},
#ifdef ELOOP
    {ELOOP, "Too many levels of symbolic links"},
#endif
#ifdef EOVERFLOW
    {EOVERFLOW, "Value too large for defined data type"},
#endif
#ifdef ETIMEDOUT
    {ETIMEDOUT, "Connection timed out"},
#endif
#ifdef EDQUOT
    {EDQUOT, "Disk quota exceeded"},
#endif
};

} // namespace

std::string SystemErrorText(int error) {
    // A linear search is enough for a table this short, and the order of entries matters only if
    // two share a number: the first wins.
    for (const ErrorText& entry : kErrorTexts) {
        if (entry.error == error)
            return entry.text;
    }
    // This text comes from the C library, so unlike the table's it may follow the locale.
    return std::generic_category().message(error);
}

} // namespace tarvo
