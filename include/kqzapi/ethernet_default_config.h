/* The default configuration of an Ethernet device: numbered records, each with a format version.
 *
 * The library keeps a working copy for each of up to 64 channels (QZ_ERROR for one more). It lasts
 * until the commit, or until qzOpenDriver. A channel that is absent, or has no working copy, gives
 * QZ_ERR_HW_NOT_PRESENT where no other status is named.
 */
#ifndef KQZAPI_ETHERNET_DEFAULT_CONFIG_H
#define KQZAPI_ETHERNET_DEFAULT_CONFIG_H

#include "status.h"

/* The records below this id are the device's own. */
#define QZ_ETH_FIRST_WRITABLE_CONFIG_ID 16u
#define QZ_ETH_MAX_CONFIG_RECORD_LENGTH 16384u

/* How the format of a device's configuration compares with the library's. */
#define QZ_ETH_CONFIG_FORMAT_EQUAL 0u
#define QZ_ETH_CONFIG_FORMAT_UNKNOWN 1u
#define QZ_ETH_CONFIG_FORMAT_OLDER 2u
#define QZ_ETH_CONFIG_FORMAT_NEWER 3u

QZ_BEGIN_DECLARATIONS

/* Loads the device's records for a change. Writes `result`, one of QZ_ETH_CONFIG_FORMAT_*, and the
 * format version in which the records were stored; a device with no records yet leaves `headerWord`
 * alone. QZ_ERROR unless the formats are equal, QZ_ERR_WRONG_PARAMETER for an absent channel. */
QZstatus ethDefaultConfigStartModification(uint32_t channelIndex, uint32_t* result,
                                           uint32_t* headerWord);

/* Starts a change on an empty working copy. Unless a record is written, the commit does nothing. */
QZstatus ethDefaultConfigCleanAllIds(uint32_t channelIndex);

/* Writes a record's version and length. QZ_ERR_NOT_FOUND, and QZ_ERR_INVALID_ACCESS when the
 * working copy is not loaded. */
QZstatus ethDefaultConfigReadIdHeader(uint32_t channelIndex, uint32_t id, uint32_t* version,
                                      uint32_t* length);

/* Writes a record's data. QZ_ERR_WRONG_PARAMETER unless `length` is the record's, or 0 for a
 * missing one. Otherwise it answers as ethDefaultConfigReadIdHeader does. */
QZstatus ethDefaultConfigReadIdData(uint32_t channelIndex, uint32_t id, uint32_t length,
                                    uint8_t* data);

/* Adds or replaces a record of the working copy. QZ_ERR_INVALID_ACCESS when no change is started,
 * QZ_ERR_WRONG_PARAMETER for an id or version that the device does not have, QZ_ERR_INVALID_SIZE
 * for a record that is too long, QZ_ERR_NO_RESOURCES when the device has no room for it. */
QZstatus ethDefaultConfigWriteId(uint32_t channelIndex, uint32_t id, uint32_t version,
                                 uint32_t length, const uint8_t* data);

/* Stores the working copy in the device if it has changed, and drops it whatever the outcome.
 * QZ_ERR_INVALID_ACCESS when no change is started. */
QZstatus ethDefaultConfigCommitChanges(uint32_t channelIndex);

/* Loads the device's records for reading only. Writes the format version in which they were stored,
 * if there are any, and the one that the device expects. QZ_ERR_WRONG_VERSION when the two words
 * differ afterwards, even if that is because the device could not be asked for its version. */
QZstatus qzEthDefaultConfigCompatible(uint32_t channelIndex, uint32_t* headerWord,
                                      uint32_t* formatVersion);

QZ_END_DECLARATIONS

#endif
