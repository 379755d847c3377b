#include "config/objects/internal_records.h"

#include <cstring>

s_qz_device_drv_config_v1 publicRecordOf(const s_qz_device_drv_config_int_v7& device) {
  s_qz_device_drv_config_v1 record{};
  record.name = device.name;
  record.hwType = device.hwType;
  record.hwIndex = device.hwIndex;
  record.serialNumber = device.serialNumber;
  record.articleNumber = device.articleNumber;
  record.version0 = device.version0;
  record.cardWord260 = device.cardWord260;
  record.isRemote = device.isRemote;
  return record;
}

s_qz_channel_drv_config_v1 publicRecordOf(const s_qz_channel_drv_config_int_v3& channel) {
  s_qz_channel_drv_config_v1 record{};
  record.hwChannel = channel.hwChannel;
  record.carrierIndex = channel.carrierIndex;
  record.deviceIndex = channel.deviceIndex;
  record.infoVersion = channel.infoVersion;
  record.stateFlag = channel.stateFlag;
  record.capabilities = channel.capabilities;
  record.busCapabilities = channel.busCapabilities;
  record.busCapabilities2 = channel.busCapabilities2;
  record.connectedBusType = channel.connectedBusType;
  record.modeCode = channel.modeCode;
  record.transceiverName = channel.transceiverName;
  record.transceiverType = channel.transceiverType;
  record.transceiverStatus = channel.transceiverStatus;
  std::memcpy(&record.busParams, &channel.busParams, sizeof record.busParams);
  return record;
}

s_qz_network_drv_config_v1 publicRecordOf(const s_qz_network_drv_config_int_v10& network) {
  s_qz_network_drv_config_v1 record{};
  record.name = network.name;
  record.configError = network.configError;
  record.errorText = network.errorText;
  record.word24 = network.word24;
  return record;
}

s_qz_switch_drv_config_v1 publicRecordOf(const s_qz_switch_drv_config_int_v9& segment) {
  s_qz_switch_drv_config_v1 record{};
  record.name = segment.name;
  record.segmentIndex = segment.segmentIndex;
  record.networkIndex = segment.networkIndex;
  record.device = segment.device;
  record.segmentWord = segment.segmentWord;
  return record;
}

s_qz_virtual_port_drv_config_v1 publicRecordOf(const s_qz_virtual_port_drv_config_int_v4& port) {
  return {port.name, port.networkIndex, port.segmentIndex};
}

s_qz_measurement_point_drv_config_v1 publicRecordOf(
    const s_qz_measurement_point_drv_config_int_v5& port) {
  return {port.name, port.networkIndex, port.segmentIndex, port.channel};
}

s_qz_dll_drv_config_v1 publicRecordOf(const s_qz_dll_drv_config_int_v1& dll) {
  return {dll.version};
}

s_qz_device_drv_config_int_v7 withoutPointers(s_qz_device_drv_config_int_v7 device) {
  device.name = device.path = device.instanceId = nullptr;
  return device;
}

s_qz_channel_drv_config_int_v3 withoutPointers(s_qz_channel_drv_config_int_v3 channel) {
  channel.path = channel.transceiverName = nullptr;
  return channel;
}
