// The records of the extended snapshot, as far as one channel record decides them.
#pragma once

#include "core/channels/channel_record.h"
#include "kqzapi/snapshot.h"

// Both leave the record's place among the others zero: its indexes, counts and links.
s_qz_ex_device_drv_config extendedDeviceRecord(const s_canio_channel& firstChannel);
s_qz_ex_channel_drv_config extendedChannelRecord(const s_canio_channel& channel);
