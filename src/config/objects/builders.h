// Filling a new configuration object from what the library knows now. Under the API lock.
//
// The order matters: local channels, remote channels, networks. Each step points at the records of
// the steps before it.
#pragma once

#include "config/objects/configuration.h"
#include "core/channels/channel_list.h"

void kcanBuildDeviceChannelConfig(KDriverConfigurationT1& object, const KCanioChannelList& list,
                                  bool remote);
void kcanBuildNetworkConfig(KDriverConfigurationT2& object);
void kcanBuildDllConfig(KDriverConfigurationPublicT1& object);
