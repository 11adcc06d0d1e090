#pragma once

#include "loader/records/KeypadIdentification.h"
#include "loader/records/UserDataBuffer.h"
#include "loader/serial/SerialPort.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tarvo {

// What the keypad firmware expects after 40 0B before it restarts in its USB
// bootloader; sent in no other command.
inline constexpr std::uint8_t kBootloaderEntryGuard[2] = {'T', 'V'};

// Results of the keypad exchanges; the loader's log shows the number, so the
// values stay as they are.
inline constexpr int kExchangePortNotOpened = -1;
inline constexpr int kExchangeDone = 0;
// WriteUserData, EraseUserMemory: stopped on the user's request (see
// ProtocolHooks::stopRequested) before the keypad was asked to erase, or
// before the image was complete; nothing more was sent.
inline constexpr int kExchangeStopped = -2;
// EraseUserMemory: the keypad answered with another byte than the confirmation.
inline constexpr int kEraseOtherAnswer = 1;
// EraseUserMemory: the keypad did not answer.
inline constexpr int kEraseNoAnswer = 2;
// EraseUserMemory: the erase command went out, and the user stopped the run
// before the keypad's answer came; whether it erased is not known.
inline constexpr int kEraseStopped = 3;
// WriteUserData: a byte was not echoed.
inline constexpr int kWriteNoEcho = 1;
// WriteUserData: an echo differed from the byte sent.
inline constexpr int kWriteWrongEcho = 20;

// Where the exchanges report to: the loader's progress log and progress bar.
// Any hook may be left empty.
struct ProtocolHooks {
    // Appends the text to the progress log unchanged.
    std::function<void(const std::string&)> logProgress;
    // Advances the progress bar by one step.
    std::function<void()> stepProgress;
    // Repaints the main window at once.
    std::function<void()> repaint;
    // True once the user wants the run stopped: a download stops before its
    // next byte, an erase before its command goes out. A missing answer is
    // then the stop's doing, not the keypad's.
    std::function<bool()> stopRequested;
    // Appends the text of a step that failed to the progress log unchanged;
    // when left empty, logProgress takes it.
    std::function<void(const std::string&)> logFailure;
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
    // kExchangePortNotOpened; kExchangeDone when the keypad confirmed the
    // erase; kEraseOtherAnswer; kEraseNoAnswer; kExchangeStopped; kEraseStopped.
    // An answer that came is reported as it is, a stop notwithstanding.
    [[nodiscard]] int EraseUserMemory();
    // Sends the user data image byte by byte, each echoed.
    // kExchangePortNotOpened; kExchangeDone; kWriteNoEcho; kWriteWrongEcho;
    // kExchangeStopped (nothing is logged for it).
    [[nodiscard]] int WriteUserData();
    // kExchangePortNotOpened; kExchangeDone when the command was sent.
    [[nodiscard]] int SwitchToBootloader();
    // kExchangePortNotOpened; kExchangeDone when the command was sent.
    [[nodiscard]] int RebootKeypad();

    // The six reply bytes of query 0D read as one hexadecimal number: leading
    // blanks skipped, an optional 0x, up to the first non-digit; 0 for none.
    static std::uint32_t ParseHexValue(const std::uint8_t* text, int count);
    // 1 for a 24-key model code, 2 for a 48-key one, otherwise 0.
    static std::uint8_t KeyLayoutFor(std::uint16_t modelCode);

  private:
    [[nodiscard]] bool Open();
    void Send(std::initializer_list<std::uint8_t> bytes);
    void SendUnpaced(std::initializer_list<std::uint8_t> bytes);
    // Up to three one-byte reads, with SerialPause(30) before the third.
    [[nodiscard]] bool ReadReply(std::uint8_t& byte);
    void Log(const std::string& text);
    void LogFailure(const std::string& text);
    bool StopRequested() const;

    SerialPort& port_;
    KeypadIdentification& id_;
    const UserDataBuffer& image_;
    ProtocolHooks hooks_;
};

} // namespace tarvo
