/* TSN pipes: transmit paths with a buffer of their own, on the virtual ports of an open network.
 *
 * Each function answers QZ_ERR_INVALID_HANDLE for a `networkHandle` that is no open network,
 * QZ_ERR_INVALID_PORT for a port or pipe handle that is none of that network's, and QZ_ERROR for
 * the handle of a measurement point (unless the driver has given a virtual port the same id).
 */
#ifndef KQZAPI_TSN_H
#define KQZAPI_TSN_H

#include "status.h"

#define QZ_TSN_MAX_PIPE_SIZE 8192u
#define QZ_TSN_MAX_PIPES_PER_PORT 80u
#define QZ_TSN_MAX_DATA_LENGTH 1602u

/* Goes before a frame's data. The library reads only the length; the rest is the driver's. */
typedef struct s_qz_tsn_tx_header {
  uint32_t driverWords[2];
  uint16_t dataLength;
  uint8_t driverBytes[50];
} s_qz_tsn_tx_header;
QZ_ASSERT_SIZE(s_qz_tsn_tx_header, 60);

QZ_BEGIN_DECLARATIONS

/* Writes `pipeHandle`. `pipeSize` is the wish going in, and what was granted coming out. Answers
 * QZ_ERR_NO_SYSTEM_RESOURCES when the virtual port has QZ_TSN_MAX_PIPES_PER_PORT already. */
QZstatus qzNetPipeCreate(uint32_t networkHandle, uint32_t ethPortHandle, uint32_t* pipeHandle,
                         uint32_t unused, uint32_t* pipeSize);

/* Answers QZ_ERR_WRONG_PARAMETER for a pipe that is not open, and QZ_ERR_PORT_IS_OFFLINE when the
 * driver denies access. */
QZstatus qzNetPipeClose(uint32_t networkHandle, uint32_t pipeHandle);

/* Has the driver flush the pipe's buffer. For a pipe that is not open it just succeeds. */
QZstatus qzNetPipeFlush(uint32_t networkHandle, uint32_t pipeHandle);

/* Sends the header and `header->dataLength` bytes of data, at most QZ_TSN_MAX_DATA_LENGTH. */
QZstatus qzNetPipeSend(uint32_t networkHandle, uint32_t pipeHandle, uint16_t userHandle,
                       const s_qz_tsn_tx_header* header, const uint8_t* data);

/* Hands two words to the driver. A null `configuration` gives QZ_ERR_INVALID_HANDLE. */
QZstatus qzNetPipeSetConfig(uint32_t networkHandle, uint32_t pipeHandle,
                            const uint32_t configuration[2]);

/* Always answers QZ_ERR_NOT_IMPLEMENTED. Never blocks. */
QZstatus qzNetPipeSetStatusConfig(void);

/* Writes the four words in which a device describes its TSN features. Answers
 * QZ_ERR_PORT_IS_OFFLINE when none of its Ethernet channels opens. */
QZstatus qzNetPipeGetInfo(uint32_t hwType, uint32_t hwIndex, uint32_t info[4]);

QZ_END_DECLARATIONS

#endif
