#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvo {

// The master side of a pseudo-terminal whose slave device plays a serial port.
//
// A slave descriptor stays open for the whole life of the object: it puts the line
// discipline into raw mode before anyone opens the device, and it keeps the master
// from seeing a hang-up whenever the loader closes the port. The master runs in
// packet mode, so a purge of the port by the other side is reported too.
class PseudoTerminal {
  public:
    // Opens a new pseudo-terminal; on failure `error()` tells why.
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool ok() const { return master_ >= 0; }
    const std::string& error() const { return error_; }
    const std::string& slavePath() const { return slavePath_; }
    int masterFd() const { return master_; }

    struct Input {
        std::vector<std::uint8_t> bytes;
        bool purged = false; // then the other side discarded its buffers
        bool failed = false; // the master could not be read
    };
    // Takes what has arrived, up to a purge by the other side; returns nothing when
    // nothing is waiting.
    Input read();

    // Writes all of `bytes`; false when they could not be written.
    bool write(const std::vector<std::uint8_t>& bytes);

    // Closes the master (and the held slave): whoever has the device open sees a hang-up.
    void hangUp();

  private:
    bool open();
    bool fail(const std::string& what);

    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
    std::string error_;
};

} // namespace tarvo
