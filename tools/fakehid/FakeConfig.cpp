/*
 * Turns environment variables into a FakeConfig. Plain texts are taken as they are, while the
 * device and fault lists are split at commas and checked entry by entry. The first bad entry ends
 * the reading with a message that quotes it, so a failed result may be partly filled.
 */
#include "tools/fakehid/FakeConfig.h"

#include <cstdlib>
#include <set>
#include <sstream>

namespace tarvo::fakehid {

namespace {

// These must match the names passed to FakeBootloader::fault(). Refusing others turns a misspelt
// fault into an error instead of one that never strikes.
const std::set<std::string> kFaultNames = {
    "no-erase-reply",   "no-load-reply",  "wrong-load-reply", "short-readback",
    "corrupt-readback", "no-page1-reply", "no-page2-reply",   "no-boot-id",
    "no-firmware-id",   "feature-fail",   "open-fail",
};

// The fallback serves only an unset variable; one set to an empty text stays empty.
std::string env(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : fallback;
}

std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> items;
    std::stringstream stream(text);
    std::string item;
    while (std::getline(stream, item, ','))
        if (!item.empty())
            items.push_back(item);
    return items;
}

// Four hex digits at most keep the value within 16 bits, so the cast loses nothing.
bool parseHex16(const std::string& text, std::uint16_t& value) {
    if (text.empty() || text.size() > 4)
        return false;
    char* end = nullptr;
    const unsigned long parsed = std::strtoul(text.c_str(), &end, 16);
    if (*end != '\0')
        return false;
    value = static_cast<std::uint16_t>(parsed);
    return true;
}

bool parseDevices(const std::string& text, FakeConfig& config, std::string& error) {
    // An empty variable is the same as none on Windows, where setting a
    // variable to "" removes it; "none" says "no device" on every system.
    if (text == "none")
        return true;
    for (const std::string& item : splitList(text)) {
        const auto colon = item.find(':');
        DeviceId id;
        // The colon test must come first: npos + 1 wraps to 0, so "1125" alone would otherwise
        // pass as 1125:1125.
        if (colon == std::string::npos || !parseHex16(item.substr(0, colon), id.vendorId) ||
            !parseHex16(item.substr(colon + 1), id.productId)) {
            error = "TARVO_FAKEHID_DEVICES: bad entry '" + item + "'";
            return false;
        }
        config.devices.push_back(id);
    }
    return true;
}

bool parseFaults(const std::string& text, FakeConfig& config, std::string& error) {
    static const std::string kGone = "gone-after-block=";
    static const std::string kOnce = "-once";
    for (std::string item : splitList(text)) {
        // The number must end the entry, so "gone-after-block=2-once" is refused.
        if (item.rfind(kGone, 0) == 0) {
            char* end = nullptr;
            const long blocks = std::strtol(item.c_str() + kGone.size(), &end, 10);
            if (*end != '\0' || blocks < 0) {
                error = "TARVO_FAKEHID_FAULTS: bad entry '" + item + "'";
                return false;
            }
            config.goneAfterBlocks = static_cast<int>(blocks);
            continue;
        }
        FaultMode mode = FaultMode::Always;
        // A bare "-once" is not stripped and fails the name check below.
        if (item.size() > kOnce.size() &&
            item.compare(item.size() - kOnce.size(), kOnce.size(), kOnce) == 0) {
            mode = FaultMode::Once;
            item.resize(item.size() - kOnce.size());
        }
        if (kFaultNames.count(item) == 0) {
            error = "TARVO_FAKEHID_FAULTS: unknown fault '" + item + "'";
            return false;
        }
        // When a name is repeated, the last entry decides its mode.
        config.faults[item] = mode;
    }
    return true;
}

} // namespace

// Starts from a fresh FakeConfig so that no device or fault of an earlier reading survives.
bool ReadFakeConfig(FakeConfig& config, std::string& error) {
    config = FakeConfig{};
    config.model = env("TARVO_FAKEHID_MODEL", "24s");
    config.bootloaderId = env("TARVO_FAKEHID_BOOT_ID", "TARVO BOOT 1.04");
    config.firmwareId = env("TARVO_FAKEHID_FW_ID", "Tarvo FW v3.21");
    config.flashFile = env("TARVO_FAKEHID_FLASH_OUT", "");
    config.logFile = env("TARVO_FAKEHID_LOG", "");
    return parseDevices(env("TARVO_FAKEHID_DEVICES", "1125:1806"), config, error) &&
           parseFaults(env("TARVO_FAKEHID_FAULTS", ""), config, error);
}

} // namespace tarvo::fakehid
