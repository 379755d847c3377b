// The audio inputs and outputs of a MOST device, on the ring's synchronous channels.
#include <algorithm>

#include "buses/most/request.h"

namespace {

constexpr Most25Operation MOST25_SYNC_GET_ALLOC_TABLE{0x80002848, 17};
constexpr Most25Operation MOST25_CTRL_SYNC_AUDIO{0x80002854, 20};
constexpr Most25Operation MOST25_CTRL_SYNC_AUDIO_EX{0x800028A8, 55};
constexpr Most25Operation MOST25_SYNC_VOLUME{0x80002858, 21};
constexpr Most25Operation MOST25_SYNC_GET_VOLUME_STATUS{0x8000285C, 22};
constexpr Most25Operation MOST25_SYNC_MUTE{0x80002860, 23};
constexpr Most25Operation MOST25_SYNC_GET_MUTE_STATUS{0x80002864, 24};

template <size_t CHANNEL_COUNT>
struct SyncAudioPayload {
  uint32_t channels[CHANNEL_COUNT];
  uint32_t device;
  uint32_t mode;
};
using ShortSyncAudioPayload = SyncAudioPayload<QZ_MOST_AUDIO_CHANNELS>;
using LongSyncAudioPayload = SyncAudioPayload<QZ_MOST_AUDIO_CHANNELS_EX>;
static_assert(sizeof(ShortSyncAudioPayload) == 24 && sizeof(LongSyncAudioPayload) == 72);

QZstatus Most25CoreSyncGetAllocTable(const MostCall& call) {
  return most25SendWords(call, MOST25_SYNC_GET_ALLOC_TABLE);
}

QZstatus Most25CoreCtrlSyncAudio(const MostCall& call, const uint32_t* channels, uint32_t device,
                                 uint32_t mode) {
  if (channels == nullptr) return QZ_ERR_WRONG_PARAMETER;
  ShortSyncAudioPayload payload{{}, device, mode};
  std::copy_n(channels, std::size(payload.channels), payload.channels);
  return most25Send(call, MOST25_CTRL_SYNC_AUDIO, bytesOf(payload));
}

QZstatus Most25CoreCtrlSyncAudioEx(const MostCall& call, const uint32_t* channels, uint32_t device,
                                   uint32_t mode) {
  LongSyncAudioPayload payload{{}, device, mode};
  if (device != QZ_MOST_AUDIO_DEVICE_WITHOUT_CHANNELS) {
    if (channels == nullptr) return QZ_ERR_WRONG_PARAMETER;
    std::copy_n(channels, std::size(payload.channels), payload.channels);
  }
  return most25Send(call, MOST25_CTRL_SYNC_AUDIO_EX, bytesOf(payload));
}

QZstatus Most25CoreSyncVolume(const MostCall& call, uint32_t device, uint32_t volume) {
  return most25SendWords(call, MOST25_SYNC_VOLUME, {device, volume});
}

QZstatus Most25CoreSyncGetVolumeStatus(const MostCall& call, uint32_t device) {
  return most25SendWords(call, MOST25_SYNC_GET_VOLUME_STATUS, {device});
}

QZstatus Most25CoreSyncMute(const MostCall& call, uint32_t device, uint32_t mute) {
  return most25SendWords(call, MOST25_SYNC_MUTE, {device, mute});
}

QZstatus Most25CoreSyncGetMuteStatus(const MostCall& call, uint32_t device) {
  return most25SendWords(call, MOST25_SYNC_GET_MUTE_STATUS, {device});
}

}  // namespace

QZstatus qzMostSyncGetAllocTable(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreSyncGetAllocTable, call);
  traceMostCall(status, "qzMostSyncGetAllocTable", call, "\n");
  return status;
}

QZstatus qzMostCtrlSyncAudio(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                             const uint32_t* channels, uint32_t device, uint32_t mode) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreCtrlSyncAudio, call, channels, device, mode);
  traceMostCall(status, "qzMostCtrlSyncAudio", call, " device=0x%x mode=0x%x\n", device, mode);
  return status;
}

QZstatus qzMostCtrlSyncAudioEx(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                               const uint32_t* channels, uint32_t device, uint32_t mode) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreCtrlSyncAudioEx, call, channels, device, mode);
  traceMostCall(status, "qzMostCtrlSyncAudioEx", call, " device=0x%x mode=0x%x\n", device, mode);
  return status;
}

QZstatus qzMostSyncVolume(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                          uint32_t device, uint32_t volume) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreSyncVolume, call, device, volume);
  traceMostCall(status, "qzMostSyncVolume", call, " device=0x%x volume=0x%x\n", device, volume);
  return status;
}

QZstatus qzMostSyncGetVolumeStatus(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                   uint32_t device) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreSyncGetVolumeStatus, call, device);
  traceMostCall(status, "qzMostGetSyncVolume", call, " device=0x%x\n", device);
  return status;
}

QZstatus qzMostSyncMute(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                        uint32_t device, uint32_t mute) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreSyncMute, call, device, mute);
  traceMostCall(status, "qzMostSyncMute", call, " device=0x%x mute=0x%x\n", device, mute);
  return status;
}

QZstatus qzMostSyncGetMuteStatus(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                 uint32_t device) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreSyncGetMuteStatus, call, device);
  traceMostCall(status, "qzMostGetSyncMute", call, " device=0x%x\n", device);
  return status;
}
