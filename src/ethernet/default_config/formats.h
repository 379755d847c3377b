// What the library knows about the default configuration of each type of device.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "core/channels/channel_record.h"
#include "ethernet/default_config/device_blocks.h"

// The version of this record is that of the whole configuration.
constexpr uint32_t FORMAT_VERSION_ID = 1;

// In bytes; 0 for a channel without a default configuration.
uint32_t defaultConfigCapacity(const s_canio_channel& channel);

// The records that the channel's device, or the one that it reaches, may be given.
std::span<const EthIdVersion> allowedRecords(const s_canio_channel& channel);

std::optional<uint32_t> versionOf(std::span<const EthIdVersion> ids, uint32_t id);

// One of QZ_ETH_CONFIG_FORMAT_*.
uint32_t ethDefaultConfigCheckVersion(const s_canio_channel& channel,
                                      std::span<const EthIdVersion> deviceIds);
