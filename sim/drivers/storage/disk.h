// Disks, and the drives that Windows mounts them as.
#pragma once

#include <string>

#include "sim/machine/device_tree.h"

namespace sim {

// Hangs a disk that many levels below the node, and mounts its one volume as the drive.
void addDisk(Node& ancestor, int levels, char drive);

// An entry of the registry's list of mounted devices. Its data are the text in UTF-16.
void addMountedDevice(const std::string& name, const std::string& data);

}  // namespace sim
