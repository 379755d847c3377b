// The status ports and time-sync providers of devices: objects beside the channels.
#pragma once

#include "sim/drivers/device.h"

namespace sim {

// Each is listed by its interface class while the device is present, opens as \\.\<name>.<number>,
// tells the device's card information and accepts the requests that set a port up. A driver adds
// what else it can do with DeviceObject::on.
DeviceObject& addStatusPort(Device& device);
DeviceObject& addTimeSyncProvider(Device& device);

}  // namespace sim
