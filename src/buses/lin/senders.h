// The commands that the firmware does not answer. Each goes to every selected channel.
#pragma once

#include <cstdint>
#include <span>

#include "kqzapi/lin.h"

QZstatus linSetChecksum(uint32_t portHandle, uint64_t selector,
                        std::span<const uint8_t, QZ_LIN_CHECKSUM_ID_COUNT> models);

// The table takes two datagrams: one from id 0, and one from this id.
constexpr uint8_t LIN_SECOND_DLC_PART = 50;
QZstatus linSetDLC(uint32_t portHandle, uint64_t selector, uint8_t firstId,
                   std::span<const uint8_t, QZ_LIN_ID_COUNT> dlc);

QZstatus linSetRepCounter(uint32_t portHandle, uint64_t selector, uint8_t id, uint8_t mode);

// Bit i lets id i pass.
QZstatus qzLinSetfilter(uint32_t portHandle, uint64_t selector, uint64_t passingIds);

// Sets the shape of the wake-up signal.
QZstatus LINSetWakeUp(uint32_t portHandle, uint64_t selector);
QZstatus linSendWakeUp(uint32_t portHandle, uint64_t selector);
