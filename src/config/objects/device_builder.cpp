// The device and channel records of a configuration object.

#include <optional>

#include "config/objects/builders.h"
#include "config/paths/path_syntax.h"
#include "config/shared_fields.h"
#include "core/clock_list.h"
#include "core/discovery/status_ports.h"
#include "core/hardware_types.h"
#include "core/transceivers.h"

namespace {

// What tells the pass over the remote list from that over the local one.
struct Pass {
  bool remote;
  // Local records are visible, remote ones hidden.
  Visibility visibility;
  DigestSlot deviceDigest;
  DigestSlot channelDigest;
};

constexpr Pass LOCAL_PASS = {false, Visibility::visible, DigestSlot::localDevices,
                             DigestSlot::localChannels};
constexpr Pass REMOTE_PASS = {true, Visibility::hidden, DigestSlot::remoteDevices,
                              DigestSlot::remoteChannels};

DeviceWrapper describeCard(KDriverConfigurationBase& object, const s_canio_channel& source) {
  // Only the two lowest bits are passed on: a word of 0x7 is reported as 0x3.
  constexpr uint32_t REPORTED_WORD336_BITS = 0x3;

  DeviceWrapper wrapper;
  fillSharedDeviceFields(wrapper.record, source);
  // The record holds a bare pointer, so the text is copied into the object and does not depend on
  // the source channel.
  wrapper.record.name = object.driverConfigAddString(source.cardName);
  wrapper.record.cardWord336 = source.card.word336 & REPORTED_WORD336_BITS;
  return wrapper;
}

DeviceWrapper describeDevice(KDriverConfigurationBase& object, const s_canio_channel& first,
                             bool remote) {
  DeviceWrapper wrapper = describeCard(object, first);
  s_qz_device_drv_config_int_v7& device = wrapper.record;
  device.path = object.driverConfigAddString(buildDevicePath(first, remote));
  device.isRemote = remote ? 1 : 0;
  // For other channels the field keeps the value it has in a fresh record.
  if (first.isInterfaceChannel) device.instanceId = object.driverConfigAddString(first.instanceId);
  device.version4 = first.version4;
  device.cardWord340 = first.card.word340;
  return wrapper;
}

// The time-synchronisation service has no channel through which the walk could meet it. Nothing
// when it is not there, or has channels after all.
std::optional<DeviceWrapper> describeTimeSyncService(KDriverConfigurationBase& object) {
  const auto service = canio_find_status_port(HW_TYPE_TIME_SYNC_SERVICE, 0);
  CardInformation card{};
  if (!service || canio_get_card_info(service->handle(), card) != QZ_SUCCESS ||
      card.channelCount != 0)
    return std::nullopt;

  // A temporary channel filled from the card lets describeCard serve here too. It is gone on
  // return, which is harmless since the name has been copied.
  s_canio_channel source;
  canio_store_card_info(source, card);
  DeviceWrapper wrapper = describeCard(object, source);
  // Unlike other devices, it keeps a value below -1.
  if (const auto word276 = static_cast<int32_t>(card.word276); word276 < -1)
    wrapper.record.cardWord276 = word276;
  return wrapper;
}

const char* addTransceiverName(KDriverConfigurationBase& object, uint32_t transceiverType) {
  std::array<char, 48> name{};
  // The type is cut to its low 16 bits for the lookup.
  kcanGetTransceiverName(static_cast<uint16_t>(transceiverType), name);
  return object.driverConfigAddString(name.data());
}

// All but the indexes.
void describeChannel(KDriverConfigurationBase& object, const s_canio_channel& source, bool remote,
                     s_qz_channel_drv_config_int_v3& channel) {
  // Runs first, because the lines below add to or replace what it fills in; the capability bit is
  // joined to the shared ones.
  fillSharedChannelFields(channel, source);
  channel.path = object.driverConfigAddString(buildChannelPath(source, remote));
  if (tsCoreHasSyncProtocol(source.clockId))
    channel.capabilities |= QZ_DRV_CONFIG_CAP_SYNC_PROTOCOL;
  channel.modeCode = modeCode(source, source.busParams.busType);
  channel.busParams = busParamsWithOutputMode(source);
  channel.transceiverName = addTransceiverName(object, source.transceiverType);
  channel.transceiverWords = transceiverWords(source);
}

void addDevice(KDriverConfigurationT1& object, const DeviceWrapper& wrapper, const Pass& pass) {
  object.devices().add(wrapper, pass.visibility);
  // Pointers are taken out before hashing, as addresses differ from run to run and would change
  // the digest of an unchanged device.
  object.driverConfigDigestUpdate(pass.deviceDigest, bytesOf(withoutPointers(wrapper.record)));
}

// A present channel belongs to the device that was added last.
void addChannel(KDriverConfigurationT1& object, const s_canio_channel& source, const Pass& pass) {
  ChannelWrapper wrapper;
  s_qz_channel_drv_config_int_v3& channel = wrapper.record;
  // Read before the add, so it is the position this record will take: by default a channel carries
  // itself.
  channel.carrierIndex = object.channels().count();
  channel.deviceIndex = QZ_DRV_CONFIG_NO_INDEX;
  if (source.present) {
    // The parent index refers to a local channel, which is why the local pass has to come first.
    if (pass.remote) channel.carrierIndex = source.parentChannelIndex;
    // With 3 devices added so far, the channel belongs to number 2. The caller must therefore add
    // the device before its channels.
    channel.deviceIndex = object.devices().count() - 1;
    describeChannel(object, source, pass.remote, channel);
  }
  // Absent channels are stored as well, with no device, so that records keep the positions of the
  // list.
  object.channels().add(wrapper, source.clockId, pass.visibility);
  object.driverConfigDigestUpdate(pass.channelDigest, bytesOf(withoutPointers(channel)));
}

}  // namespace

void kcanBuildDeviceChannelConfig(KDriverConfigurationT1& object, const KCanioChannelList& list,
                                  bool remote) {
  const Pass& pass = remote ? REMOTE_PASS : LOCAL_PASS;
  // Empty at the start, so the first present channel brings in its device.
  std::optional<DeviceKey> lastDevice;
  for (const s_canio_channel& channel : list) {
    // A new key starts a new device: channels of A, A, B give two devices. An absent channel does
    // not change the last key, so a gap inside a device does not split it. The channels of one
    // device must stand together in the list.
    if (channel.present && deviceKeyOf(channel) != lastDevice) {
      lastDevice = deviceKeyOf(channel);
      addDevice(object, describeDevice(object, channel, remote), pass);
    }
    addChannel(object, channel, pass);
  }
  if (!remote) {
    // Comes after the walk, because addChannel takes the last device for its own. The remote pass
    // leaves it out, or the service would be listed twice.
    if (const auto service = describeTimeSyncService(object)) addDevice(object, *service, pass);
  }

  // Both slots are closed even if nothing was fed, in which case they stay zero.
  object.driverConfigDigestFinish(pass.deviceDigest);
  object.driverConfigDigestFinish(pass.channelDigest);
  // Links the whole object, not just this pass. After the remote pass, local devices and channels
  // thus gain pointers to what they carry.
  object.devices().link();
}
