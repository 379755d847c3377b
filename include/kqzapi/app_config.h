/* From an application's own channel numbers to the hardware, and from there to index and mask. */
#ifndef KQZAPI_APP_CONFIG_H
#define KQZAPI_APP_CONFIG_H

#include "status.h"

/* Matches every hardware index or channel, and every hardware type but the virtual bus. */
#define QZ_ANY_HARDWARE (-1)

QZ_BEGIN_DECLARATIONS

/* Looks for channels, and answers the index of the first that matches, or -1. */
int32_t qzGetChannelIndex(int32_t hwType, int32_t hwIndex, int32_t hwChannel);

/* The same as an access mask. 0 when no channel matches, or when its index is above 63. */
uint64_t qzGetChannelMask(int32_t hwType, int32_t hwIndex, int32_t hwChannel);

QZ_END_DECLARATIONS

#endif
