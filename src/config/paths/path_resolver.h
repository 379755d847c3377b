// From a device object path to what it names. Under the API lock.
#pragma once

#include <initializer_list>

#include "core/channels/channel_record.h"
#include "core/channels/object_lookup.h"

// The local channel through which the path's device is reached, or null. When only the first of two
// levels exists, that device stands in for the second. Looks for no new devices.
const s_canio_channel* findChannelByDevicePath(const char* path);

// Refreshes the lists, then answers what the first of them that knows the path says.
ObjCoreResultPtr resolveObjectPath(const char* path, std::initializer_list<IObjCore*> lists);
