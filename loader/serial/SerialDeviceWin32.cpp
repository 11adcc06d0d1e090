#include "loader/serial/SerialDeviceWin32.h"

#include "common/Utf8Path.h"
#include "loader/serial/ComPortNames.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace tarvo {

namespace {

HANDLE OpenExclusive(const std::string& portName) {
    // "COM0" would name a file in the working folder: only numbered ports open.
    if (!ParseComPortName(portName)) {
        ::SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    return ::CreateFileA(portName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                         0, nullptr);
}

// A serial port is a character device that has line settings; a file, a pipe
// or a device such as NUL is none.
bool IsSerialPort(HANDLE h) {
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    return ::GetFileType(h) == FILE_TYPE_CHAR && ::GetCommState(h, &dcb) != 0;
}

std::string LastErrorText() {
    const DWORD error = ::GetLastError();
    char text[256] = {};
    const DWORD length =
        ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                         0, text, sizeof text, nullptr);
    std::string reason(text, length);
    while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n' ||
                               reason.back() == '.' || reason.back() == ' '))
        reason.pop_back();
    return reason.empty() ? "Error " + std::to_string(error) : reason;
}

} // namespace

SerialDeviceWin32::~SerialDeviceWin32() {
    close();
}

Result SerialDeviceWin32::open(const std::string& portName, const LineSettings& line) {
    if (handle_)
        return Result::failure("The port is already open");
    HANDLE h = OpenExclusive(portName);
    if (h == INVALID_HANDLE_VALUE)
        return Result::failure(LastErrorText());
    if (!IsSerialPort(h)) {
        ::CloseHandle(h);
        return Result::failure(kNotASerialPort);
    }
    handle_ = h;

    // Refusals of the settings are not examined: the port is used as the driver leaves it.
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    ::GetCommState(h, &dcb);
    dcb.BaudRate = static_cast<DWORD>(line.BaudRate);
    dcb.ByteSize = static_cast<BYTE>(line.DataBits);
    dcb.Parity = static_cast<BYTE>(line.Parity);
    dcb.StopBits = static_cast<BYTE>(line.StopBits);
    dcb.fOutxCtsFlow = 0;
    dcb.fOutxDsrFlow = 0;
    dcb.fDtrControl = DTR_CONTROL_DISABLE;
    dcb.fDsrSensitivity = 0;
    dcb.fTXContinueOnXoff = 0;
    dcb.fOutX = 0;
    dcb.fInX = 0;
    dcb.fErrorChar = 0;
    dcb.fNull = 0;
    dcb.fRtsControl = RTS_CONTROL_DISABLE;
    dcb.fAbortOnError = 0;
    ::SetCommState(h, &dcb);

    COMMTIMEOUTS timeouts{};
    ::GetCommTimeouts(h, &timeouts);
    timeouts.ReadIntervalTimeout = 100;
    timeouts.ReadTotalTimeoutMultiplier = 10;
    timeouts.ReadTotalTimeoutConstant = 0;
    ::SetCommTimeouts(h, &timeouts);
    return Result::success();
}

int SerialDeviceWin32::read(std::uint8_t* buffer, int n) {
    DWORD got = 0;
    if (!handle_ || n <= 0 || !::ReadFile(handle_, buffer, static_cast<DWORD>(n), &got, nullptr))
        return 0;
    return static_cast<int>(got);
}

void SerialDeviceWin32::write(const std::uint8_t* bytes, int count) {
    DWORD written = 0;
    if (handle_ && count > 0)
        ::WriteFile(handle_, bytes, static_cast<DWORD>(count), &written, nullptr);
}

void SerialDeviceWin32::purge() {
    if (handle_)
        ::PurgeComm(handle_, PURGE_RXCLEAR | PURGE_TXCLEAR);
}

void SerialDeviceWin32::flush() {
    if (handle_)
        ::FlushFileBuffers(handle_);
}

void SerialDeviceWin32::close() {
    if (!handle_)
        return;
    ::CloseHandle(handle_);
    handle_ = nullptr;
}

bool SerialDeviceWin32::probe(const std::string& portName) {
    HANDLE h = OpenExclusive(portName);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    const bool isPort = IsSerialPort(h);
    ::CloseHandle(h);
    return isPort;
}

SerialDeviceFactory MakeWin32DeviceFactory() {
    return [] { return std::make_unique<SerialDeviceWin32>(); };
}

std::optional<std::string> Win32ComPortDevice(int number) {
    if (number < 1)
        return std::nullopt;
    const std::u16string name = u"COM" + Utf16FromUtf8(std::to_string(number));
    // The first of the names the port stands for; a list ends with two NULs.
    std::u16string target(1024, u'\0');
    const DWORD length = ::QueryDosDeviceW(reinterpret_cast<const wchar_t*>(name.c_str()),
                                           reinterpret_cast<wchar_t*>(target.data()),
                                           static_cast<DWORD>(target.size()));
    if (length != 0) {
        target.resize(std::char_traits<char16_t>::length(target.c_str()));
        if (!target.empty())
            return Utf8FromUtf16(target);
    }
    // A port that is there without a DOS device name of its own (Wine's links
    // in dosdevices): its file name opens, for no reading or writing, or it is
    // in use by another program.
    const std::string path = "\\\\.\\COM" + std::to_string(number);
    const HANDLE handle = ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        ::CloseHandle(handle);
        return path;
    }
    if (::GetLastError() == ERROR_ACCESS_DENIED)
        return path;
    return std::nullopt;
}

} // namespace tarvo
