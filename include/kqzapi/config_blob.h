/* The default configuration that a device keeps: a block of bytes that only the device understands.
 *
 * A device is named by a path, in which letter case does not matter:
 *
 *   /device:NAME/hwindex:N                         a local device
 *   /device:NAME/hwindex:N/device:NAME/hwindex:N   a device behind a local one
 *   /device:NAME/article:N/serial:N                any device, also one reached over IP
 *
 * "/hwchannel:N" may follow the first two. NAME is that of the hardware type or of the device, of
 * at most 47 characters. A path that names nothing gives QZ_ERR_WRONG_PARAMETER, as does a size
 * that leaves no room below 4 GiB for the request's header. Both functions look for devices first.
 */
#ifndef KQZAPI_CONFIG_BLOB_H
#define KQZAPI_CONFIG_BLOB_H

#include "status.h"
#include "types.h"

QZ_BEGIN_DECLARATIONS

/* Reads the blob. `size` is in: the room in `buffer`; out: the bytes read. A null or small buffer
 * gives QZ_ERR_INSUFFICIENT_BUFFER, with the blob's size in `size`. */
QZstatus qzDefaultConfigGPBRead(const char* path, uint32_t* size, void* buffer);

/* Replaces the blob with `size` bytes of `data`. Null data gives QZ_ERR_INSUFFICIENT_BUFFER and too
 * much data QZ_ERR_INVALID_USER_BUFFER, both with the blob's size in `size`. Waits about 625 ms for
 * a local device that is not ready, then gives QZ_ERR_HW_NOT_READY. */
QZstatus qzDefaultConfigGPBWrite(const char* path, uint32_t* size, const void* data);

QZ_END_DECLARATIONS

#endif
