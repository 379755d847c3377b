// GNSS receivers, reached through a port or directly.
#include "kqzapi/gnss.h"

#include <algorithm>

#include "buses/common/direct_access.h"
#include "core/export_frame.h"
#include "ports/receive/record_reader.h"

namespace {

constexpr uint32_t GNSS_IOCTL_SET_RCV_CFG = 0xF0002404;
constexpr uint32_t GNSS_IOCTL_SET_NAV_CFG = 0xF0002408;
constexpr uint32_t GNSS_IOCTL_SET_NMEA_CFG = 0xF000240C;
constexpr uint32_t GNSS_IOCTL_GET_RCV_CFG = 0xF0002418;
constexpr uint32_t GNSS_IOCTL_GET_NAV_CFG = 0xF000241C;
constexpr uint32_t GNSS_IOCTL_GET_NMEA_CFG = 0xF0002420;
constexpr uint32_t GNSS_IOCTL_GET_BATTERY_STATE = 0xF0002428;
constexpr uint32_t GNSS_IOCTL_SET_NAV_UPDATE_RATE = 0xF000242C;

struct GnssUpdateRateRequest {
  uint32_t rate;
  uint32_t reserved[3]{};
};
static_assert(sizeof(GnssUpdateRateRequest) == 16);

template <PlainBlock Config>
void copyFields(const Config& from, Config& to) {
  to = from;
}

// The unused bytes travel in neither direction.
void copyFields(const s_qz_gnss_nav_config& from, s_qz_gnss_nav_config& to) {
  std::ranges::copy(from.opaque, to.opaque);
  to.byte20 = from.byte20;
  to.word24 = from.word24;
}

// The caller gets the block after a failed request too, and so finds zeros.
template <PlainBlock Config>
QZstatus readConfig(uint32_t portHandle, uint64_t channelIndex, uint32_t code, Config* config) {
  if (config == nullptr) return QZ_ERR_WRONG_PARAMETER;
  if (!isKnownChannel(channelIndex)) return QZ_ERR_INVALID_CHAN_INDEX;
  Config block{};
  const QZstatus status = sendToPortOrChannel(portHandle, channelIndex, exchanging(code, block));
  copyFields(block, *config);
  return status;
}

template <PlainBlock Config>
QZstatus writeConfig(uint32_t portHandle, uint64_t channelIndex, uint32_t code,
                     const Config& config) {
  Config block{};
  copyFields(config, block);
  return sendToPortOrChannel(portHandle, channelIndex, exchanging(code, block),
                             ChannelAccess::init);
}

bool isValid(const s_qz_gnss_nmea_config& config) {
  return (config.sentenceMask & ~QZ_GNSS_NMEA_SENTENCES) == 0 && config.word4 < 2 &&
         config.word8 < 6 && config.word12 < 2;
}

// Leaves the state as it is when the port does not have the channel open.
QZstatus askPortForBatteryState(uint32_t portHandle, uint32_t channelIndex, uint32_t& state) {
  KCanIoPort* port = canIoPortGetReady(portHandle);
  if (port == nullptr) return QZ_ERR_INVALID_PORT;
  if (port->checkSelector(channelIndex) != QZ_SUCCESS) return QZ_ERR_INVALID_CHANNEL_MASK;
  const PortChannel& channel = port->channel(channelIndex);
  if (!channel.open) return QZ_SUCCESS;
  return canioIoctl(channel.handle, fetching(GNSS_IOCTL_GET_BATTERY_STATE, state));
}

QZstatus gnssGetRcvCfg(uint32_t portHandle, uint64_t channelIndex, uint32_t* config) {
  return readConfig(portHandle, channelIndex, GNSS_IOCTL_GET_RCV_CFG, config);
}

QZstatus gnssGetNavCfg(uint32_t portHandle, uint64_t channelIndex, s_qz_gnss_nav_config* config) {
  return readConfig(portHandle, channelIndex, GNSS_IOCTL_GET_NAV_CFG, config);
}

QZstatus gnssGetNmeaCfg(uint32_t portHandle, uint64_t channelIndex, s_qz_gnss_nmea_config* config) {
  return readConfig(portHandle, channelIndex, GNSS_IOCTL_GET_NMEA_CFG, config);
}

QZstatus gnssSetRcvCfg(uint32_t portHandle, uint64_t channelIndex, uint32_t config) {
  return writeConfig(portHandle, channelIndex, GNSS_IOCTL_SET_RCV_CFG, config);
}

QZstatus gnssSetNavCfg(uint32_t portHandle, uint64_t channelIndex,
                       const s_qz_gnss_nav_config* config) {
  if (config == nullptr) return QZ_ERR_WRONG_PARAMETER;
  return writeConfig(portHandle, channelIndex, GNSS_IOCTL_SET_NAV_CFG, *config);
}

QZstatus gnssSetNmeaCfg(uint32_t portHandle, uint64_t channelIndex,
                        const s_qz_gnss_nmea_config* config) {
  if (config == nullptr || !isValid(*config)) return QZ_ERR_WRONG_PARAMETER;
  return writeConfig(portHandle, channelIndex, GNSS_IOCTL_SET_NMEA_CFG, *config);
}

QZstatus gnssSetNavUpdateRate(uint32_t portHandle, uint64_t channelIndex, uint32_t rate) {
  if (rate > QZ_GNSS_MAX_UPDATE_RATE) return QZ_ERR_WRONG_PARAMETER;
  GnssUpdateRateRequest block{rate};
  DeviceRequest request = sending(GNSS_IOCTL_SET_NAV_UPDATE_RATE, block);
  // Room for a reply is offered only on a channel that is opened for this request.
  if (portHandle == QZ_INVALID_PORT_HANDLE) request.out = writableBytesOf(block);
  return sendToPortOrChannel(portHandle, channelIndex, request, ChannelAccess::init);
}

QZstatus gnssGetBatteryState(uint32_t portHandle, uint64_t channelIndex, uint32_t* state) {
  if (state == nullptr) return QZ_ERR_WRONG_PARAMETER;
  if (!isKnownChannel(channelIndex)) return QZ_ERR_INVALID_CHAN_INDEX;
  const auto index = static_cast<uint32_t>(channelIndex);
  uint32_t reply = QZ_GNSS_BATTERY_STATE_UNKNOWN;
  const QZstatus status = portHandle != QZ_INVALID_PORT_HANDLE
                              ? askPortForBatteryState(portHandle, index, reply)
                              : sendToClosedChannel(channelList()[index],
                                                    fetching(GNSS_IOCTL_GET_BATTERY_STATE, reply));
  if (status == QZ_SUCCESS) *state = reply;
  return status;
}

QZstatus gnssReceive(uint32_t portHandle, s_qz_gnss_event* event) {
  if (event == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const QZstatus status = receiveRecord("gnssReceive", portHandle, writableBytesOf(*event));
  if (status != QZ_SUCCESS || event->tag != QZ_GNSS_TAG_NMEA) return status;
  s_qz_gnss_nmea_data& nmea = event->tagData.nmea;
  if (nmea.length <= QZ_GNSS_MAX_TERMINATED_LENGTH) nmea.text[nmea.length] = '\0';
  return QZ_SUCCESS;
}

}  // namespace

QZstatus qzGNSSGetRcvCfg(uint32_t portHandle, uint64_t channelIndex, uint32_t* config) {
  const ApiLock lock;
  return callGuarded(gnssGetRcvCfg, portHandle, channelIndex, config);
}

QZstatus qzGNSSGetNavCfg(uint32_t portHandle, uint64_t channelIndex, s_qz_gnss_nav_config* config) {
  const ApiLock lock;
  return callGuarded(gnssGetNavCfg, portHandle, channelIndex, config);
}

QZstatus qzGNSSGetNmeaCfg(uint32_t portHandle, uint64_t channelIndex,
                          s_qz_gnss_nmea_config* config) {
  const ApiLock lock;
  return callGuarded(gnssGetNmeaCfg, portHandle, channelIndex, config);
}

QZstatus qzGNSSSetRcvCfg(uint32_t portHandle, uint64_t channelIndex, uint32_t config) {
  const ApiLock lock;
  return callGuarded(gnssSetRcvCfg, portHandle, channelIndex, config);
}

QZstatus qzGNSSSetNavCfg(uint32_t portHandle, uint64_t channelIndex,
                         const s_qz_gnss_nav_config* config) {
  const ApiLock lock;
  return callGuarded(gnssSetNavCfg, portHandle, channelIndex, config);
}

QZstatus qzGNSSSetNmeaCfg(uint32_t portHandle, uint64_t channelIndex,
                          const s_qz_gnss_nmea_config* config) {
  const ApiLock lock;
  return callGuarded(gnssSetNmeaCfg, portHandle, channelIndex, config);
}

QZstatus qzGNSSSetNavUpdateRate(uint32_t portHandle, uint64_t channelIndex, uint32_t rate) {
  const ApiLock lock;
  return callGuarded(gnssSetNavUpdateRate, portHandle, channelIndex, rate);
}

QZstatus qzGNSSGetBatteryState(uint32_t portHandle, uint64_t channelIndex, uint32_t* state) {
  const ApiLock lock;
  return callGuarded(gnssGetBatteryState, portHandle, channelIndex, state);
}

QZstatus qzGNSSReceive(uint32_t portHandle, s_qz_gnss_event* event) {
  const ApiLock lock;
  return callGuarded(gnssReceive, portHandle, event);
}
