/* Ethernet channels, used through a port of QZ_BUS_ETHERNET instead of a network.
 *
 * `userHandle` is the application's own, and is handed to the driver. A selector that the port
 * refuses gives QZ_ERR_INVALID_CHANNEL_MASK where no other status is named.
 */
#ifndef KQZAPI_ETHERNET_CHANNEL_H
#define KQZAPI_ETHERNET_CHANNEL_H

#include "ethernet_records.h"
#include "status.h"

#define QZ_ETH_MAX_DEFAULT_CONFIG_SIZE 156u

/* The driver defines what the fields mean. */
typedef struct s_qz_eth_config {
  uint32_t fields[7];
} s_qz_eth_config;
QZ_ASSERT_SIZE(s_qz_eth_config, 28);

typedef struct s_qz_eth_phy_registers {
  uint32_t word0;
  uint8_t selection[128]; /* Which registers, as the driver names them. */
  uint8_t values[128];
} s_qz_eth_phy_registers;
QZ_ASSERT_SIZE(s_qz_eth_phy_registers, 260);

QZ_BEGIN_DECLARATIONS

/* Writes one channel's configuration. QZ_ERR_INVALID_CHAN_INDEX unless exactly one is selected. */
QZstatus qzEthGetConfig(uint32_t portHandle, uint64_t selector, uint16_t userHandle,
                        s_qz_eth_config* config);

/* Configures the channels. QZ_ERR_WRONG_PARAMETER for a combination that no device permits. */
QZstatus qzEthSetConfig(uint32_t portHandle, uint64_t selector, uint16_t userHandle,
                        const s_qz_eth_config* config);

/* Has the channels find their configuration themselves. */
QZstatus qzEthStartAutoConfig(uint32_t portHandle, uint64_t selector, uint16_t userHandle);

/* Read `values` (out; zero when the device fails) and write them, on one channel.
 * QZ_ERR_INVALID_CHAN_INDEX unless exactly one is selected. */
QZstatus qzEthReadPhyRegister(uint32_t portHandle, uint64_t selector,
                              s_qz_eth_phy_registers* registers);
QZstatus qzEthWritePhyRegister(uint32_t portHandle, uint64_t selector,
                               const s_qz_eth_phy_registers* registers);

/* Asks the channels for a status event. */
QZstatus qzEthRequestChannelStatus(uint32_t portHandle, uint64_t selector, uint16_t userHandle);

/* Sets the bypass between ports of a device. Older devices set a channel together with the next
 * one. QZ_ERR_INVALID_ACCESS without init access to all that are set, and QZ_ERR_INVALID_PORT for a
 * port of another bus. An empty mask, or an index that the port does not hold, sets nothing and
 * succeeds. */
QZstatus qzEthSetBypass(uint32_t portHandle, uint64_t selector, uint16_t userHandle, uint32_t mode);

/* Sends a frame, which may be empty, on each channel. QZ_ERR_WRONG_PARAMETER for a bad frame,
 * QZ_ERR_INVALID_ACCESS for a bad selector. */
QZstatus qzEthTransmit(uint32_t portHandle, uint64_t selector, uint16_t userHandle,
                       const s_qz_eth_tx_frame* frame);

/* Flashes the channels' status LED. With QZ_INVALID_PORT_HANDLE, `selector` is an access mask of
 * which the first present channel flashes; QZ_ERR_HW_NOT_PRESENT when there is none. */
QZstatus qzEthTwinkleStatusLed(uint32_t portHandle, uint64_t selector, uint16_t userHandle);

/* The next three take a port that holds the channel, or QZ_INVALID_PORT_HANDLE. They answer
 * QZ_ERR_INVALID_CHAN_INDEX for an unknown channel. */

/* Flashes one channel's status LED. */
QZstatus qzEthTwinkleStatusLedEx(uint32_t portHandle, uint32_t channelIndex);

/* Read (out; filled up with zeros) and write the configuration that a channel starts with. No more
 * than QZ_ETH_MAX_DEFAULT_CONFIG_SIZE bytes are moved. QZ_ERR_HW_NOT_PRESENT,
 * QZ_ERR_INVALID_CHAN_INDEX for a channel that the port does not hold, and QZ_ERR_INVALID_ACCESS
 * for one that it could not open. A write that takes effect later answers QZ_PENDING. */
QZstatus qzEthCoreGetDefaultConfig(uint32_t portHandle, uint32_t channelIndex, uint8_t* buffer,
                                   uint32_t size);
QZstatus qzEthCoreSetDefaultConfig(uint32_t portHandle, uint32_t channelIndex, const uint8_t* data,
                                   uint32_t size);

QZ_END_DECLARATIONS

#endif
