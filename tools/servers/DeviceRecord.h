#pragma once

#include <string>

namespace Servers {

// One device registered to a user.
struct DeviceRecord {
    std::string deviceId;  // made by the store
    std::string userId;
    std::string uniqueId;         // deviceUniqueID of the device record
    std::string physicalAddress;  // devicePhysicalAddressText
    std::string model;
    std::string name;
    std::string phone;
    std::string mcc;
    std::string mnc;
    std::string softwareVersion;
};

}  // namespace Servers
