// Disabling and enabling the device of a channel, as the device manager does. Under the API lock.
#pragma once

#include <cstdint>

#include "kqzapi/status.h"

// Applications know these results by their numbers.
constexpr QZstatus SWITCH_NO_SUCH_CHANNEL = -1;
constexpr QZstatus SWITCH_ALREADY_DONE = -2;
constexpr QZstatus SWITCH_NO_DEVICE_NODE = -3;
constexpr QZstatus SWITCH_HAD_NO_EFFECT = -4;

// Both wait up to 30 seconds for the channel to go or come.
QZstatus canio_disable_device(uint32_t channelIndex);
QZstatus canio_enable_device(uint32_t channelIndex);
