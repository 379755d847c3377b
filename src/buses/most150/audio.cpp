// The audio inputs and outputs of a MOST150 device, on the ring's synchronous channels.
#include "buses/most150/request.h"

namespace {

constexpr uint32_t MOST150_IOCTL_SYNC_GET_ALLOC_TABLE = 0xC000207C;
constexpr uint32_t MOST150_IOCTL_CTRL_SYNC_AUDIO = 0xC0002080;
constexpr uint32_t MOST150_IOCTL_SYNC_SET_VOLUME = 0xC0002084;
constexpr uint32_t MOST150_IOCTL_SYNC_GET_VOLUME = 0xC0002088;
constexpr uint32_t MOST150_IOCTL_SYNC_SET_MUTE = 0xC000208C;
constexpr uint32_t MOST150_IOCTL_SYNC_GET_MUTE = 0xC0002090;
constexpr uint32_t MOST150_IOCTL_SET_SPDIF_MODE = 0xC0002010;
constexpr uint32_t MOST150_IOCTL_GET_SPDIF_MODE = 0xC0002014;

QZstatus Most150CoreSyncGetAllocTable(const MostCall& call) {
  return most150SendWords(call, MOST150_IOCTL_SYNC_GET_ALLOC_TABLE);
}

QZstatus Most150CoreCtrlSyncAudio(const MostCall& call, const s_qz_most150_sync_audio* audio) {
  return most150SendRecord(call, MOST150_IOCTL_CTRL_SYNC_AUDIO, audio);
}

QZstatus Most150CoreSyncSetVolume(const MostCall& call, uint32_t device, uint32_t volume) {
  return most150SendWords(call, MOST150_IOCTL_SYNC_SET_VOLUME, {device, volume});
}

QZstatus Most150CoreSyncGetVolume(const MostCall& call, uint32_t device) {
  return most150SendWords(call, MOST150_IOCTL_SYNC_GET_VOLUME, {device});
}

QZstatus Most150CoreSyncSetMute(const MostCall& call, uint32_t device, uint32_t mute) {
  return most150SendWords(call, MOST150_IOCTL_SYNC_SET_MUTE, {device, mute});
}

QZstatus Most150CoreSyncGetMute(const MostCall& call, uint32_t device) {
  return most150SendWords(call, MOST150_IOCTL_SYNC_GET_MUTE, {device});
}

QZstatus Most150CoreSetSPDIFMode(const MostCall& call, uint32_t spdifMode) {
  return most150SendWords(call, MOST150_IOCTL_SET_SPDIF_MODE, {spdifMode});
}

QZstatus Most150CoreGetSPDIFMode(const MostCall& call) {
  return most150SendWords(call, MOST150_IOCTL_GET_SPDIF_MODE);
}

}  // namespace

QZstatus qzMost150SyncGetAllocTable(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreSyncGetAllocTable, call);
  traceMostCall(status, "qzMost150SyncGetAllocTable", call, "\n");
  return status;
}

QZstatus qzMost150CtrlSyncAudio(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                const s_qz_most150_sync_audio* audio) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreCtrlSyncAudio, call, audio);
  traceMostCall(status, "qzMost150CtrlSyncAudio", call, "\n");
  if (audio != nullptr) {
    TRACE(MOST_BASIC, "  device=%d label=%d width=%d mode=%d\n", audio->device, audio->label,
          audio->width, audio->mode);
  }
  return status;
}

QZstatus qzMost150SyncSetVolume(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                uint32_t device, uint32_t volume) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreSyncSetVolume, call, device, volume);
  traceMostCall(status, "qzMost150SyncSetVolume", call, " device=0x%X, volume=%d\n", device,
                volume);
  return status;
}

QZstatus qzMost150SyncGetVolume(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                uint32_t device) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreSyncGetVolume, call, device);
  traceMostCall(status, "qzMost150SyncGetVolume", call, " device=0x%X\n", device);
  return status;
}

QZstatus qzMost150SyncSetMute(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                              uint32_t device, uint32_t mute) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreSyncSetMute, call, device, mute);
  traceMostCall(status, "qzMost150SyncSetMute", call, " device=0x%X, mute=%d\n", device, mute);
  return status;
}

QZstatus qzMost150SyncGetMute(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                              uint32_t device) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreSyncGetMute, call, device);
  traceMostCall(status, "qzMost150SyncGetMute", call, " device=0x%X\n", device);
  return status;
}

QZstatus qzMost150SetSPDIFMode(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                               uint32_t spdifMode) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreSetSPDIFMode, call, spdifMode);
  traceMostCall(status, "qzMost150SetSPDIFMode", call, " spdifMode=0x%x\n", spdifMode);
  return status;
}

QZstatus qzMost150GetSPDIFMode(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreGetSPDIFMode, call);
  traceMostCall(status, "qzMost150GetSPDIFMode", call, "\n");
  return status;
}
