#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tarvo::fakehid {

struct DeviceId {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
};

enum class FaultMode { Once, Always };

// What the environment asks of the fake (see FakeHid.cpp for the variables).
struct FakeConfig {
    std::vector<DeviceId> devices;
    std::string model;
    std::string bootloaderId;
    std::string firmwareId;
    std::map<std::string, FaultMode> faults;
    int goneAfterBlocks = -1; // -1: the device never goes away
    std::string flashFile;
    std::string logFile;
};

// Reads the configuration from the environment. On a malformed value returns false
// and says why in `error`.
bool ReadFakeConfig(FakeConfig& config, std::string& error);

} // namespace tarvo::fakehid
