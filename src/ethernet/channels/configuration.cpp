// The configuration of Ethernet channels, and the registers of their PHYs.
#include <algorithm>

#include "core/export_frame.h"
#include "ethernet/channels/request_header.h"
#include "ethernet/export_trace.h"
#include "kqzapi/ethernet_channel.h"

namespace {

constexpr uint32_t ETH_IOCTL_SET_CONFIG = 0xD0002004;
constexpr uint32_t ETH_IOCTL_GET_CONFIG = 0xD0002008;
constexpr uint32_t ETH_IOCTL_START_AUTO_CONFIG = 0xD0002044;
constexpr uint32_t ETH_IOCTL_READ_PHY = 0xD0002094;
constexpr uint32_t ETH_IOCTL_WRITE_PHY = 0xD0002098;

struct ConfigBlock {
  EthRequestHeader header;
  s_qz_eth_config config;
};
static_assert(sizeof(ConfigBlock) == 36);

struct PhyBlock {
  EthRequestHeader header;
  s_qz_eth_phy_registers registers;
};
static_assert(sizeof(PhyBlock) == 268);

constexpr s_qz_eth_config PERMITTED_CONFIGS[] = {
    {{2, 1, 1, 1, 0, 1, 0}}, {{5, 1, 1, 1, 1, 1, 0}}, {{4, 1, 1, 1, 1, 1, 0}},
    {{8, 3, 1, 1, 0, 1, 0}}, {{8, 3, 2, 2, 2, 1, 1}}, {{8, 0, 2, 2, 2, 1, 1}},
    {{8, 3, 2, 2, 3, 1, 1}}, {{8, 0, 2, 2, 3, 1, 1}}, {{8, 3, 1, 2, 2, 1, 1}},
    {{8, 0, 1, 2, 2, 1, 1}}, {{8, 3, 1, 2, 3, 1, 1}}, {{8, 0, 1, 2, 3, 1, 1}},
    {{8, 0, 0, 0, 2, 1, 1}}, {{8, 0, 0, 0, 3, 1, 1}}, {{9, 0, 0, 0, 2, 1, 1}},
    {{9, 0, 0, 0, 3, 1, 1}},
};
// The one field that may have any value.
constexpr size_t FREE_FIELD = 5;

bool ethCoreCheckConfiguration(const s_qz_eth_config& config) {
  return std::ranges::any_of(PERMITTED_CONFIGS, [&](s_qz_eth_config permitted) {
    permitted.fields[FREE_FIELD] = config.fields[FREE_FIELD];
    return std::ranges::equal(permitted.fields, config.fields);
  });
}

QZstatus checkSingleChannelCall(uint32_t portHandle, uint64_t selector, const void* record) {
  return record != nullptr ? canIoPortCheckSingleChannel(portHandle, selector)
                           : QZ_ERR_WRONG_PARAMETER;
}

QZstatus ethCoreGetConfiguration(uint32_t portHandle, uint64_t selector, s_qz_eth_config* config) {
  QZstatus status = checkSingleChannelCall(portHandle, selector, config);
  if (status != QZ_SUCCESS) return status;
  ConfigBlock reply{};
  status = canIoPortIoctl(portHandle, selector, fetching(ETH_IOCTL_GET_CONFIG, reply));
  if (status == QZ_SUCCESS) *config = reply.config;
  return status;
}

QZstatus ethCoreSetConfiguration(uint32_t portHandle, uint64_t selector, uint16_t userHandle,
                                 const s_qz_eth_config* config) {
  if (config == nullptr || !ethCoreCheckConfiguration(*config)) return QZ_ERR_WRONG_PARAMETER;
  return sendToEthChannels(portHandle, selector, ETH_IOCTL_SET_CONFIG,
                           ConfigBlock{{userHandle}, *config});
}

QZstatus ethCoreStartAutoConfiguration(uint32_t portHandle, uint64_t selector,
                                       uint16_t userHandle) {
  return sendToEthChannels(portHandle, selector, ETH_IOCTL_START_AUTO_CONFIG,
                           EthRequestHeader{userHandle});
}

QZstatus ethCoreReadPhyRegister(uint32_t portHandle, uint64_t selector,
                                s_qz_eth_phy_registers* registers) {
  QZstatus status = checkSingleChannelCall(portHandle, selector, registers);
  if (status != QZ_SUCCESS) return status;
  std::ranges::fill(registers->values, uint8_t{0});
  PhyBlock block{{}, *registers};
  status = canIoPortIoctl(portHandle, selector, exchanging(ETH_IOCTL_READ_PHY, block));
  if (status == QZ_SUCCESS) std::ranges::copy(block.registers.values, registers->values);
  return status;
}

QZstatus ethCoreWritePhyRegister(uint32_t portHandle, uint64_t selector,
                                 const s_qz_eth_phy_registers* registers) {
  const QZstatus status = checkSingleChannelCall(portHandle, selector, registers);
  if (status != QZ_SUCCESS) return status;
  return sendToEthChannels(portHandle, selector, ETH_IOCTL_WRITE_PHY, PhyBlock{{}, *registers});
}

}  // namespace

QZstatus qzEthGetConfig(uint32_t portHandle, uint64_t selector, uint16_t /*userHandle*/,
                        s_qz_eth_config* config) {
  const ApiLock lock;
  const QZstatus status = callGuarded(ethCoreGetConfiguration, portHandle, selector, config);
  TRACE_STATUS(DEVIO, status, "qzEthGetConfig, ethCoreGetConfiguration result %x\n", status);
  return status;
}

QZstatus qzEthSetConfig(uint32_t portHandle, uint64_t selector, uint16_t userHandle,
                        const s_qz_eth_config* config) {
  const ApiLock lock;
  const QZstatus status =
      callGuarded(ethCoreSetConfiguration, portHandle, selector, userHandle, config);
  TRACE_STATUS(DEVIO, status, "qzEthSetConfig, ethCoreSetConfiguration result %x\n", status);
  return status;
}

QZstatus qzEthStartAutoConfig(uint32_t portHandle, uint64_t selector, uint16_t userHandle) {
  const ApiLock lock;
  const QZstatus status =
      callGuarded(ethCoreStartAutoConfiguration, portHandle, selector, userHandle);
  TRACE_STATUS(DEVIO, status, "qzEthStartAutoConfig, ethCoreStartAutoConfiguration result %x\n",
               status);
  return status;
}

QZstatus qzEthReadPhyRegister(uint32_t portHandle, uint64_t selector,
                              s_qz_eth_phy_registers* registers) {
  const ApiLock lock;
  return traceResult("qzEthReadPhyRegister: ethCoreReadPhyRegister",
                     callGuarded(ethCoreReadPhyRegister, portHandle, selector, registers));
}

QZstatus qzEthWritePhyRegister(uint32_t portHandle, uint64_t selector,
                               const s_qz_eth_phy_registers* registers) {
  const ApiLock lock;
  return traceResult("qzEthWritePhyRegister: ethCoreWritePhyRegister",
                     callGuarded(ethCoreWritePhyRegister, portHandle, selector, registers));
}
