/*
 * Moves the port settings record between memory and one section of an ini file. Reading corrects
 * the speed, data bits, stop bits and parity to values from fixed sets; writing loads the file,
 * replaces six keys and saves the result. DownloadDelay is read here but not written.
 */
#include "loader/settings/LoaderSettingsFile.h"

#include "common/AsciiCase.h"
#include "common/IniFile.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tarvo {

namespace {

constexpr std::array<std::string_view, 5> kParityWords = {"None", "Odd", "Even", "Mark", "Space"};
constexpr std::array<int, 8> kBaudRates = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

} // namespace

// A code outside 0 to 4 gives "None", so the array is not indexed out of range.
std::string_view ParityWord(int parity) {
    if (parity < 0 || parity >= static_cast<int>(kParityWords.size()))
        return kParityWords[0];
    return kParityWords[parity];
}

std::string ReadSettings(const std::string& iniPath, PortSettings& settings) {
    const IniFile ini = IniFile::load(iniPath);

    settings.ComPort = ini.readInteger(kPortSection, "ComPort", 0);
    // 256 becomes 1, while 0 stays as it is and means that no port is set.
    if (settings.ComPort > 255)
        settings.ComPort = 1;

    settings.BaudRate = ini.readInteger(kPortSection, "BaudRate", 9600);
    // A speed outside the list is not rounded to a neighbour: 14400 becomes 9600.
    if (std::find(kBaudRates.begin(), kBaudRates.end(), settings.BaudRate) == kBaudRates.end())
        settings.BaudRate = 9600;

    // 5 becomes 7 and 9 becomes 8.
    settings.DataBits = std::clamp(ini.readInteger(kPortSection, "DataBits", 8), 7, 8);

    settings.StopBits =
        ini.readInteger(kPortSection, "StopBits", 1) == 2 ? kTwoStopBits : kOneStopBit;

    const std::string parity = ini.readString(kPortSection, "Parity", "None");
    settings.Parity = kParityNone;
    // The position of a word is its parity code, so the order of kParityWords matters: "even"
    // gives 2. An unknown word leaves kParityNone.
    for (std::size_t i = 0; i < kParityWords.size(); ++i)
        if (EqualIgnoringAsciiCase(parity, kParityWords[i]))
            settings.Parity = static_cast<int>(i);

    settings.DownloadDelay = ini.readInteger(kPortSection, "DownloadDelay", 0);
    return ini.loadError();
}

Result WriteSettings(const std::string& iniPath, const PortSettings& settings, char connType) {
    IniFile ini = IniFile::load(iniPath);
    if (!ini.loadError().empty())
        return Result::failure(ini.loadError() + "; it is left as it is");
    ini.writeInteger(kPortSection, "ComPort", settings.ComPort);
    // The test for zero keeps a NUL character out of the file.
    ini.writeString(kPortSection, "ComType", connType ? std::string(1, connType) : std::string());
    ini.writeInteger(kPortSection, "BaudRate", settings.BaudRate);
    ini.writeInteger(kPortSection, "DataBits", settings.DataBits);
    // The file holds the number of stop bits, not the record's code for it.
    ini.writeInteger(kPortSection, "StopBits", settings.StopBits == kTwoStopBits ? 2 : 1);
    ini.writeString(kPortSection, "Parity", ParityWord(settings.Parity));
    return ini.save();
}

} // namespace tarvo
