// Finding the drivers' status devices and time-synchronisation devices.
#pragma once

#include <memory>
#include <vector>

#include "core/io/driver_object.h"

using DriverObjects = std::vector<std::shared_ptr<KCanioDriverObject>>;

// The objects are closed, and have read their card information.
DriverObjects canio_enum_status_port_interfaces();
DriverObjects canio_enum_time_sync_interfaces();

// The status device of that hardware, open. Null when there is none, or it does not open.
std::shared_ptr<KCanioDriverObject> canio_find_status_port(uint32_t hwType, uint32_t hwIndex);
