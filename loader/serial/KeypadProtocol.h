#pragma once

#include "KeypadIdentification.h"
#include "SerialPort.h"
#include "UserDataBuffer.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tarvo {

// What the keypad firmware expects after 40 0B before it restarts in its USB
// bootloader; sent in no other command.
inline constexpr std::uint8_t kBootloaderEntryGuard[2] = {'T', 'V'};

// Where the exchanges report to: the loader's progress log and progress bar.
// Any hook may be left empty.
struct ProtocolHooks {
    // Appends the text to the progress log unchanged.
    std::function<void(const std::string&)> LogProgress;
    // Advances the progress bar by one step.
    std::function<void()> ProgressStep;
    // Repaints the main window at once.
    std::function<void()> Repaint;
};

// The keypad's serial command protocol in normal mode. Each exchange opens the
// port with the port settings, runs to its end and closes the port on every
// path before it returns.
class KeypadProtocol {
  public:
    KeypadProtocol(SerialPort& port, KeypadIdentification& identification,
                   const UserDataBuffer& image, ProtocolHooks hooks = {});

    // Clears the identification record and fills it from the keypad's replies.
    void QueryIdentification();
    // -1 port not opened; 0 erase confirmed; 1 another answer; 2 no answer.
    int EraseUserMemory();
    // Sends the user data image byte by byte, each echoed.
    // -1 port not opened; 0 done; 1 a byte was not echoed; 20 a wrong echo.
    int WriteUserData();
    // -1 port not opened; 0 command sent.
    int SwitchToBootloader();
    // -1 port not opened; 0 command sent.
    int RebootKeypad();

    // The six reply bytes of query 0D read as one hexadecimal number: leading
    // blanks skipped, an optional 0x, up to the first non-digit; 0 for none.
    static std::uint32_t ParseHexValue(const std::uint8_t* text, int count);
    // 1 for a 24-key model code, 2 for a 48-key one, otherwise 0.
    static std::uint8_t KeyLayoutFor(std::uint16_t modelCode);

  private:
    bool Open();
    void Send(std::initializer_list<std::uint8_t> bytes);
    void SendUnpaced(std::initializer_list<std::uint8_t> bytes);
    // Up to three one-byte reads, with SerialPause(30) before the third.
    bool ReadReply(std::uint8_t& byte);
    void Log(const std::string& text);

    SerialPort& port_;
    KeypadIdentification& id_;
    const UserDataBuffer& image_;
    ProtocolHooks hooks_;
};

} // namespace tarvo
