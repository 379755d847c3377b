// The settings that a remote device stores, as one opaque buffer. Under the API lock.
#pragma once

#include "core/channels/object_lookup.h"
#include "kqzapi/status.h"

// `size` is the buffer's room on the way in, and the length read on the way out. Without a buffer,
// or with one that could not take the largest settings, it becomes the room needed.
QZstatus remoteDevSettingsCoreGPBRead(const KObjCoreRemoteResult& result, uint32_t* size,
                                      void* buffer);

// Without a buffer, or with too large a one, `size` becomes the most that the device takes.
QZstatus remoteDevSettingsCoreGPBWrite(const KObjCoreRemoteResult& result, uint32_t* size,
                                       const void* buffer);
