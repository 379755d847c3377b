// The IP networks on which the drivers are to look for devices.
#pragma once

#include <vector>

#include "kqzapi/remote.h"

// The computer's own addresses, in host byte order, each with the prefix length of its network.
std::vector<s_remote_ip_settings> collectHostIpv4Networks();
