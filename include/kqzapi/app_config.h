/* From an application's own channel numbers to the hardware, and from there to index and mask. */
#ifndef KQZAPI_APP_CONFIG_H
#define KQZAPI_APP_CONFIG_H

#include "status.h"

/* Matches every hardware index or channel, and every hardware type but the virtual bus. */
#define QZ_ANY_HARDWARE (-1)

/* Application channels are numbered from 0 to 255 on each bus. */
#define QZ_MAX_APP_CHANNELS 256u
/* The room of a network's or segment's name, with its terminator. */
#define QZ_TOOL_ACCESS_NAME_SIZE 32u

#pragma pack(push, 4)

typedef struct s_qz_appl_config_entry {
  const char* appName;
  uint32_t appChannel;
  uint32_t hwType;
  uint32_t hwIndex;
  uint32_t hwChannel;
  uint32_t busType;
} s_qz_appl_config_entry;
QZ_ASSERT_SIZE(s_qz_appl_config_entry, 28);

/* The start of the buffer of qzGetApplConfigList. All pointers lead into the rest of it. */
typedef struct s_qz_appl_config_list {
  uint32_t headerSize;
  uint32_t entryCount;
  uint32_t entrySize;
  const char* appNames; /* Each name once, sorted and terminated; then one more terminator. */
  const s_qz_appl_config_entry* entries;
} s_qz_appl_config_list;
QZ_ASSERT_SIZE(s_qz_appl_config_list, 28);

#pragma pack(pop)

QZ_BEGIN_DECLARATIONS

/* Assignments are kept in the registry, under a key made of the application's name, the bus and
 * the channel. All the functions on them answer
 *  - QZ_ERR_WRONG_PARAMETER for a name with a dot or a backslash, a name too long for its key, or a
 *    channel above 255;
 *  - QZ_ERR_NOT_IMPLEMENTED for a bus type without assignments;
 *  - QZ_ERROR when the registry cannot be read or written. */

/* Gives the hardware channel (out) of an application channel. Its type is 0 when the channel has
 * none, or has one that is used through a network. QZ_ERROR when nothing is stored. */
QZstatus qzGetApplConfig(const char* appName, uint32_t appChannel, uint32_t* hwType,
                         uint32_t* hwIndex, uint32_t* hwChannel, uint32_t busType);

/* Stores an assignment; type 0 stands for no hardware. QZ_ERR_NOT_SUPPORTED for a channel that is
 * used through a network. */
QZstatus qzSetApplConfig(const char* appName, uint32_t appChannel, uint32_t hwType,
                         uint32_t hwIndex, uint32_t hwChannel, uint32_t busType);

/* Deletes the assignments from channel `count` on, and adds empty ones for the channels below it
 * that have none. `count` is at most 256. */
QZstatus qzSetApplConfigCount(const char* appName, uint32_t count, uint32_t busType);

/* Lists the assignments of all applications in a buffer (out) of `size` bytes. For a null or short
 * buffer the answer is QZ_ERR_INSUFFICIENT_BUFFER, and `size` becomes what is needed. */
QZstatus qzGetApplConfigList(uint32_t* size, s_qz_appl_config_list* list);

/* The three below do the same for tools, which assign their Ethernet channels to a segment of a
 * network. The application's name must not be empty. Network and segment names (out in the first)
 * take QZ_TOOL_ACCESS_NAME_SIZE bytes at most, and `count` is at most 255. */
QZstatus qzGetToolAccessApplConfig(const char* appName, uint32_t appChannel, char* networkName,
                                   char* segmentName, uint32_t busType);
QZstatus qzSetToolAccessApplConfig(const char* appName, uint32_t appChannel,
                                   const char* networkName, const char* segmentName,
                                   uint32_t busType);
QZstatus qzSetToolAccessApplConfigCount(const char* appName, uint32_t count, uint32_t busType);

/* Looks for channels, and answers the index of the first that matches, or -1. */
int32_t qzGetChannelIndex(int32_t hwType, int32_t hwIndex, int32_t hwChannel);

/* The same as an access mask. 0 when no channel matches, or when its index is above 63. */
uint64_t qzGetChannelMask(int32_t hwType, int32_t hwIndex, int32_t hwChannel);

QZ_END_DECLARATIONS

#endif
