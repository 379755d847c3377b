// The drivers' side of registry requests: the library changes the registry only through them.
#pragma once

#include "sim/machine/device_object.h"

namespace sim {

// \\.\vavez0.info, the first that the library asks. It exists from the first call, which addDevice
// and the test fixture make; informationDevice().node().unplug() takes it away.
DeviceObject& informationDevice();

// Carries registry requests out on sim::registry. A wide text is kept as a binary value of UTF-16
// units, without terminator.
void serveRegistryRequests(DeviceObject& object);

}  // namespace sim
