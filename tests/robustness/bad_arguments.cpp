// One good call of every export. A new export needs a line here.
#include "tests/robustness/bad_arguments.h"

namespace robustness {
namespace {

using Kind = Argument::Kind;
using Words = decltype(Argument::words);

// An argument that is `_`, or left out at the end, follows from its type: the number 1, a short
// text, or a pointer to one zeroed element.
constexpr Argument _;

// For a handle, channel or device that exists only while the program runs. The table is built at
// compile time, so it records which one is meant and leaves the value to be filled in for the
// call.
constexpr Argument live(Live value) { return {.kind = Kind::live, .live = value}; }
constexpr Argument is(uint32_t value) { return {.kind = Kind::number, .value = value}; }
constexpr Argument text(const char* value) { return {.kind = Kind::text, .text = value}; }

// Counts, by value or behind a pointer: one that the library limits, and one that it must believe.
constexpr Argument upTo(uint32_t limit) {
  // `value` is the largest count that the library takes, and `isLimit` says that the library
  // checks it. That makes the number a claim about the library: if the limit changes there, it has
  // to change here.
  return {.kind = Kind::count, .value = limit, .isLimit = true};
}
// The library cannot see how much memory is behind a pointer, so it has to take this count as
// true. The buffer must therefore have at least this many elements, which countedBy() ties to it.
constexpr Argument room(uint32_t count) { return {.kind = Kind::count, .value = count}; }

// Pointers.
constexpr Argument array(uint32_t count) { return {.value = count}; }
// Presets the leading 32-bit words of the element, for a call that a zeroed record would spoil. A
// value goes to byte 4 times its position: the length for qzRemoteConfigureHostIf is the eighth
// word, so it lies at offset 28.
constexpr Argument record(Words words) { return {.words = words}; }
// For a pointer whose type does not tell the real size of what it points to. The size is in bytes,
// so sized(1) makes the count beside it a count of bytes.
constexpr Argument sized(size_t size, Words words = {}) { return {.size = size, .words = words}; }
// `argument` is the position of the count among the call's arguments, from 0, whether it comes
// before or after the pointer. In qzReceive, PORT is 0 and room(2) is 1, hence countedBy(1); in
// qzGetHwChannelDescription the pointer is 3 and its count 4. Inserting an argument in a line
// shifts these numbers. `element` keeps its words, size and marks; only its kind and its count are
// overwritten.
constexpr Argument countedBy(size_t argument, Argument element = _) {
  element.kind = Kind::pointer;
  element.countedBy = argument;
  return element;
}
// A record that holds, at byte `offset`, a pointer to another buffer of `size` bytes. A count in
// `words` has to agree with that size: 15 elements of 12 bytes make the 180 for
// qzCanStressGetAnalogComponentDefinitions, and 50 of 4 bytes the 200 for
// qzCanStressGetAnalogComponentValues.
constexpr Argument pointingAt(size_t offset, size_t size, Words words = {}) {
  return {.words = words, .innerOffset = offset, .innerSize = size};
}
constexpr Argument trusted(Argument argument) {
  argument.isTrusted = true;
  return argument;
}

// The exceptions to the rule: a pointer that may be null, or a call that can do without a port.
// The export's header says so for each.
constexpr Argument optional(Argument argument) {
  argument.isOptional = true;
  return argument;
}

constexpr Argument PORT =
    live(Live::port);  // Or a network, a queue or a clock: they share a table.
constexpr Argument ETH_PORT = live(Live::ethPort);
constexpr Argument PIPE = live(Live::pipe);
constexpr Argument PTP_CLOCK = live(Live::ptpClock);
constexpr Argument PTP_PORT = live(Live::ptpPort);
constexpr Argument REMOTE = live(Live::remote);
constexpr Argument OBJECT = live(Live::object);
// SELECTOR fits the port of the scene in either form: CAN_CALLS use it with Scene::portByMask and
// CAN_FD_CALLS with Scene::portByIndex. CHANNEL is for exports that take the same form whatever
// the port, such as qzEthTwinkleStatusLedEx beside qzEthTwinkleStatusLed.
constexpr Argument SELECTOR = live(Live::selector);
constexpr Argument CHANNEL = live(Live::channel);
constexpr Argument HW_TYPE = live(Live::hwType);
constexpr Argument FRAME = record({0, 0, QZ_ETH_MAX_DATA_LENGTH});
constexpr Argument DEVICE_PATH = text("/device:Simulated Device/hwindex:0");

// Stand-ins, for exports that hand out memory or need more than a line can say.

void listApplications() { qzDeleteAppInfoList(qzBuildAppInfoList()); }
// By the default rule the library would get a pointer to a zeroed element and be told to free
// memory that it never allocated. So null is passed here, while listApplications() covers a real
// list.
void deleteNoList() { qzDeleteAppInfoList(nullptr); }

// Frees the list at once, as no other line would, and returns the status of the query alone. The
// release also runs after a failed query; it then finds no list, and its refusal is of no
// interest.
QZstatus scan(s_remote_device_entry** devices, uint32_t* count, uint32_t flags) {
  const QZstatus status = qzGetRemoteDeviceInfo(devices, count, flags);
  qzReleaseRemoteDeviceInfo(devices);
  return status;
}

// An entry holds a network, a port and a pointer to a frame, and a line of the table cannot put
// live handles into a record. So they are arguments here, and the two entries built from them
// share the frame and differ in the third field.
QZstatus sendTwice(uint32_t network, uint32_t ethPort, const s_qz_eth_tx_frame* frame) {
  const s_net_send_entry entries[] = {{network, ethPort, 0, frame}, {network, ethPort, 1, frame}};
  uint32_t count = 2;
  return qzNetEthSendMultiple(entries, &count);
}

QZstatus receiveStream(uint32_t port, uint64_t selector, uint8_t* buffer, uint32_t* size) {
  qzMost150StreamInitRxFifo(port, selector);
  return qzMost150StreamReceiveData(port, selector, buffer, size);
}

// Only an address that the network has handed out can be given back, so one is first requested
// into the same buffer.
QZstatus lendAddressAndRelease(uint32_t network, uint8_t* address) {
  qzNetRequestMACAddress(network, address);
  return qzNetReleaseMACAddress(network, address);
}

// The first call stores an event in `event` and the second hands it back. This gives
// qzSetNotificationHandle a real event, which the default, a pointer to a zeroed handle, is not.
QZstatus notifyByOwnEvent(uint32_t port, QZhandle* event, uint32_t level) {
  qzSetNotification(port, event, level);
  return qzSetNotificationHandle(port, event, level);
}

using Access = s_qz_drv_config_access;

// Destroys what it has created, so that a call leaves no object behind; on failure
// `access->handle` names nothing and is left alone. `access` keeps its function pointers after the
// object is gone, which get() builds on.
QZstatus createObject(uint32_t version, Access* access) {
  const QZstatus status = qzCreateDriverConfig(version, access);
  if (status == QZ_SUCCESS) qzDestroyDriverConfig(access->handle);
  return status;
}

// The getters are function pointers in Access, which qzCreateDriverConfig fills. An object is
// created just to fetch the pointer and is gone by the time of the call; the object that is read
// is the one behind `handle`. Creation has to succeed, as `access` starts out with null pointers.
template <QZdrvConfigGetter Access::*GETTER>
QZstatus get(uint64_t handle, s_qz_drv_config_list* out) {
  Access access{};
  createObject(QZ_DRV_CONFIG_VERSION_1, &access);
  return (access.*GETTER)(handle, out);
}

#define VIA(function, name, ...) Signature<function>::describe(#name, {__VA_ARGS__})
#define CALL(name, ...) VIA(name, name, __VA_ARGS__)

// These need no port, so the group names no scene. answering() gives the status of a good call
// where that is not success, as for a function that is not implemented. In the calls that make a
// text, the buffer comes before its size, hence countedBy(2) ahead of room(8).
constexpr Export LIBRARY_CALLS[] = {
    CALL(qzSetApplConfig, _, _, HW_TYPE, is(0)),
    CALL(qzSetApplConfigCount),
    CALL(qzGetApplConfigList, room(60000), countedBy(0, sized(1))),
    CALL(qzSetToolAccessApplConfig, _, _, _, _, is(QZ_BUS_ETHERNET)),
    CALL(qzSetToolAccessApplConfigCount, _, _, is(QZ_BUS_ETHERNET)),
    CALL(qzGetChannelIndex, HW_TYPE, is(0)),
    CALL(qzGetChannelMask, HW_TYPE, is(0)),
    VIA(listApplications, qzBuildAppInfoList),
    VIA(deleteNoList, qzDeleteAppInfoList),
    CALL(qzOpenDriver),
    CALL(qzCloseDriver),
    CALL(qzSetApplicationInfo).answering(QZ_ERR_NOT_IMPLEMENTED),
    CALL(qzGetDeviceConfiguration, _, _, optional(_)),
    CALL(qzGetDeviceConfigurationLength, _, optional(_)),
    CALL(qzSetDeviceConfiguration, _, _, optional(_)),
    CALL(qzGetEventString),
    CALL(qzCanGetEventString),
    CALL(qzGetErrorString),
    CALL(qzTsCreateClock, _, text(QZ_TS_DEFAULT_DOMAIN), is(QZ_TS_CLOCK_TYPE)),
    CALL(qzTsRestartPtpClient),
    CALL(qzTsGetClkCfgStatString, _, countedBy(2), room(8)),
    CALL(qzTsGetClockIdString, _, countedBy(2), room(8)),
    CALL(qzTsGetTimeScaleString, _, countedBy(2), room(8)),
    CALL(qzTsGetProtocolString, _, countedBy(2), room(8)),
    CALL(qzTsGetMasterTimeSourceString, _, countedBy(2), room(8)),
    CALL(qzTsGetPtpClkAccuracyString, _, countedBy(2), room(8)),
    CALL(qzPopupHwConfig, optional(_)),
    CALL(qzPopupLogHwConfig, optional(_)),
    CALL(qzNetPipeSetStatusConfig).answering(QZ_ERR_NOT_IMPLEMENTED),
};

constexpr Export OPENERS_CALLS[] = {
    CALL(qzNetEthOpenNetwork, text("Net1")),
    CALL(qzNetEthCreateReceiveQueue),
    CALL(qzOpenPort, _, _, _, _, is(16384), is(3)),
    CALL(qzCreatePort, _, _, is(16384), is(3)),
};

// Reached by type and index, by path or by channel, without a port. The count may be on either
// side of its buffer: ethDefaultConfigReadIdData has it before, the descriptions after. The reads
// of id 16 can succeed only if that id is stored already, hence a scene of stored settings.
constexpr Export DEVICES_CALLS[] = {
    CALL(qzGetApplConfig),
    CALL(qzGetToolAccessApplConfig, _, _, array(32), array(32), is(QZ_BUS_ETHERNET)),
    CALL(qzDefaultConfigGPBRead, DEVICE_PATH, room(100), countedBy(1)),
    CALL(qzDefaultConfigGPBWrite, DEVICE_PATH, room(100), countedBy(1)),
    CALL(qzGetHwChannelDescription, HW_TYPE, is(0), _, countedBy(4), upTo(32)),
    CALL(qzGetHwSegmentDescription, HW_TYPE, is(0), _, countedBy(4), upTo(32)),
    CALL(qzSetHwChannelDescription, HW_TYPE, is(0), _, countedBy(4), upTo(32)),
    CALL(qzSetHwSegmentDescription, HW_TYPE, is(0), _, countedBy(4), upTo(32)),
    CALL(qzDisableDevice, HW_TYPE, is(0)),
    CALL(qzEnableDevice, HW_TYPE, is(0)),
    CALL(qzUpdateDebugFlags, HW_TYPE, is(0)),
    CALL(qzUpdateDebugFlagsEx, HW_TYPE, is(0)),
    CALL(qzReadDebugFlagsEx, HW_TYPE, is(0)),
    CALL(qzSetApplicationTimeSync, _, optional(_)),
    CALL(qzSetGlobalTimeSync, _, optional(_)),
    CALL(qzLogGetMountPoint, HW_TYPE, is(0), countedBy(3), room(4)),
    CALL(ethDefaultConfigStartModification, CHANNEL),
    CALL(ethDefaultConfigCleanAllIds, CHANNEL),
    CALL(ethDefaultConfigReadIdHeader, CHANNEL, is(16)),
    CALL(ethDefaultConfigReadIdData, CHANNEL, is(16), upTo(100), countedBy(2)),
    CALL(ethDefaultConfigWriteId, CHANNEL, is(16), _, room(100), countedBy(3)),
    CALL(ethDefaultConfigCommitChanges, CHANNEL),
    CALL(qzEthDefaultConfigCompatible, CHANNEL),
};

constexpr Export SNAPSHOTS_CALLS[] = {
    CALL(qzGetDriverConfig),
    CALL(qzGetRemoteDriverConfig),
    CALL(qzGetDriverConfigEx, trusted(record({0, 0, 1, 1})), countedBy(2), room(216), countedBy(4),
         room(208)),
    CALL(qzGetDriverConfig2),
};

// A new getter in Access needs a VIA line with its member pointer. getDllConfig writes another
// record than the parameter type of get() says, so its size is given by hand; the type alone would
// lead to a buffer for the wrong record.
constexpr Export CONFIG_OBJECT_CALLS[] = {
    VIA(createObject, qzCreateDriverConfig, is(QZ_DRV_CONFIG_VERSION_1)),
    CALL(qzDestroyDriverConfig, OBJECT),
    VIA(get<&Access::getDeviceConfig>, getDeviceConfig, OBJECT, trusted(_)),
    VIA(get<&Access::getChannelConfig>, getChannelConfig, OBJECT, trusted(_)),
    VIA(get<&Access::getNetworkConfig>, getNetworkConfig, OBJECT, trusted(_)),
    VIA(get<&Access::getSwitchConfig>, getSwitchConfig, OBJECT, trusted(_)),
    VIA(get<&Access::getVirtualportConfig>, getVirtualportConfig, OBJECT, trusted(_)),
    VIA(get<&Access::getMeasurementpointConfig>, getMeasurementpointConfig, OBJECT, trusted(_)),
    VIA(get<&Access::getDllConfig>, getDllConfig, OBJECT, sized(sizeof(s_qz_dll_drv_config_v1))),
};

// qzClosePort is among the first lines, yet those after it use PORT as well, so they cannot share
// one run of the scene with it. array(2) is for exports that work on a fixed number of elements
// and have no parameter for the count.
constexpr Export PORTS_CALLS[] = {
    CALL(qzRtcGetTimeDate, PORT, SELECTOR),
    CALL(qzRtcSetTimeDate, PORT, SELECTOR),
    CALL(qzClosePort, PORT),
    CALL(qzActivateChannel, PORT, SELECTOR),
    CALL(qzDeactivateChannel, PORT, SELECTOR),
    CALL(qzReceive, PORT, room(2), countedBy(1)),
    CALL(qzGetReceiveQueueLevel, PORT),
    CALL(qzFlushReceiveQueue, PORT),
    CALL(qzSetNotification, PORT),
    VIA(notifyByOwnEvent, qzSetNotificationHandle, PORT, trusted(_)),
    CALL(qzSetTimerRate, PORT),
    CALL(qzSetTimerRateAndChannel, PORT),
    CALL(qzResetClock, PORT),
    CALL(qzGenerateSyncPulse, PORT, SELECTOR),
    CALL(qzGetChannelTime, PORT, SELECTOR),
    CALL(qzGetSyncTime, optional(PORT)),
    CALL(qzGetChannelVersionInfo, optional(PORT), SELECTOR, countedBy(3), room(10)),
    CALL(qzSetDeviceRegionCode, HW_TYPE, is(0)),
    CALL(qzGetQueueNotifyMode, PORT, SELECTOR),
    CALL(qzTsGetStatus, PORT, SELECTOR, _, array(2), _, optional(_)),
    CALL(qzTsResetClocks, optional(PORT), optional(_), optional(array(2)), optional(_),
         optional(_)),
};

// A port takes further channels only between qzCreatePort and qzFinalizePort. Both calls therefore
// need a port that has been created but not finalized, unlike the groups with an ordinary port.
constexpr Export UNFINISHED_PORT_CALLS[] = {
    CALL(qzAddChannelToPort, PORT, SELECTOR),
    CALL(qzFinalizePort, PORT),
};

constexpr Export UNFINISHED_STATUS_PORT_CALLS[] = {
    CALL(qzAddStatusProviderToPort, PORT),
};

constexpr Export STATUS_PORT_CALLS[] = {
    CALL(qzNetTsSetNotification, PORT, is(QZ_NET_INVALID_HANDLE)),
    CALL(qzTsSetNotification, PORT, is(QZ_NET_INVALID_HANDLE)),
};

// 0x01030401 lies in memory as the bytes 1, 4, 3 and 1, and qzSetDefaultBaudrateEx gets the same
// 1, 4 and 3 as single arguments. qzCanTransmit needs the tag, as a zeroed record is no message to
// send. Its count is the full 1349, more than the queue takes, so QZ_ERR_QUEUE_IS_FULL is the
// expected answer.
constexpr Export CAN_CALLS[] = {
    CALL(qzCanSetChannelBitrate, PORT, SELECTOR, is(500'000)),
    CALL(qzCanSetChannelParams, PORT, SELECTOR, record({500'000, 0x01030401})),
    CALL(qzCanSetChannelParamsC200, PORT, SELECTOR, _, is(0x1C)),
    CALL(qzSetDefaultBaudrateEx, HW_TYPE, is(0), _, _, is(500'000), _, is(4), is(3)),
    CALL(qzCanSetChannelMode, PORT, SELECTOR),
    CALL(qzCanSetChannelOutput, PORT, SELECTOR),
    CALL(qzCanSetChannelTransceiver, PORT, SELECTOR),
    CALL(qzCanSetReceiveMode, PORT),
    CALL(qzCanRequestChipState, PORT, SELECTOR),
    CALL(qzCanFlushTransmitQueue, PORT, SELECTOR),
    CALL(qzCanSetChannelAcceptance, PORT, SELECTOR),
    CALL(qzCanResetAcceptance, PORT, SELECTOR),
    CALL(qzCanAddAcceptanceRange, PORT, SELECTOR),
    CALL(qzCanRemoveAcceptanceRange, PORT, SELECTOR),
    CALL(qzCanTransmit, PORT, SELECTOR, upTo(1349), countedBy(2, record({QZ_TAG_TX_MSG})))
        .answering(QZ_ERR_QUEUE_IS_FULL),
};

// The stress records start with their own size in bytes and a number that belongs to the call,
// such as 9248 and 1184. Their first word and the argument of sized() have to change together.
constexpr Export CAN_FD_CALLS[] = {
    CALL(qzCanFdSetConfiguration, PORT, SELECTOR),
    CALL(qzCanTransmitEx, PORT, SELECTOR, upTo(736), _,
         countedBy(2, record({QZ_CAN_EV_TAG_TX_MSG})))
        .answering(QZ_ERR_QUEUE_IS_FULL),
    CALL(qzCanReceive, PORT),
    CALL(qzCanStressConfigure, PORT, SELECTOR, sized(9248, {9248, 1184, 0, 0, 4096})),
    CALL(qzCanStressConfigureTriggerTiming, PORT, SELECTOR, sized(40, {40, 1185})),
    CALL(qzCanStressConfigurePulse, PORT, SELECTOR, sized(36, {36, 1191})),
    CALL(qzCanStressTriggerNow, PORT, SELECTOR, sized(32, {32, 1192})),
    CALL(qzCanStressDeactivateTrigger, PORT, SELECTOR, sized(24, {24, 1193})),
    CALL(qzCanStressGeneratePulse, PORT, SELECTOR, sized(24, {24, 1197})),
    CALL(qzCanStressDeactivateStress, PORT, SELECTOR, sized(28, {28, 1198})),
    CALL(qzCanStressGetAnalogComponentDefinitions, optional(PORT), SELECTOR,
         optional(pointingAt(16, 180, {24, 1194, 0, 15}))),
    CALL(qzCanStressGetAnalogComponentValues, optional(PORT), SELECTOR,
         pointingAt(24, 200, {32, 1195, 0, 0, 0, 50})),
    CALL(qzCanStressConfigureAnalogComponents, PORT, SELECTOR,
         trusted(pointingAt(16, 24, {24, 1196, 0, 2}))),
    CALL(qzStatusReceive, PORT),
};

// qzLinSetChecksum and qzLinSetDLC have no parameter for a count; the arrays must have the full
// number of ids, or the library would read past their end. A LIN frame holds up to 8 data bytes,
// which is the limit for qzLinSetSlave.
constexpr Export LIN_CALLS[] = {
    CALL(qzLinSetChannelParams, PORT, SELECTOR, record({QZ_LIN_BUS_MODE_MASTER, 19200, 2})),
    CALL(qzLinSetChecksum, optional(PORT), SELECTOR, array(QZ_LIN_CHECKSUM_ID_COUNT)),
    CALL(qzLinSetDLC, PORT, SELECTOR, array(QZ_LIN_ID_COUNT)),
    CALL(qzLinSetSlave, PORT, SELECTOR, _, countedBy(4), upTo(8), is(QZ_LIN_COMPUTE_ENHANCED)),
    CALL(qzLinSwitchSlave, PORT, SELECTOR, _, is(QZ_LIN_RESPONSE_ENABLED)),
    CALL(qzLinSendRequest, PORT, SELECTOR),
    CALL(qzLinSetSleepMode, PORT, SELECTOR),
    CALL(qzLinWakeUp, PORT, SELECTOR),
};

constexpr Export FLEX_RAY_CALLS[] = {
    CALL(qzFrSetConfiguration, PORT, SELECTOR),
    CALL(qzFrSetMode, PORT, SELECTOR),
    CALL(qzFrSetAcceptanceFilter, PORT, SELECTOR),
    CALL(qzFrSetTransceiverMode, PORT, SELECTOR),
    CALL(qzFrSetupSymbolWindow, PORT, SELECTOR),
    CALL(qzFrActivateSpy, PORT, SELECTOR),
    CALL(qzFrActivateGateway, PORT, SELECTOR),
    CALL(qzFrGetChannelConfiguration, PORT, SELECTOR),
    CALL(qzFrInitStartupAndSync, PORT, SELECTOR, record({0, QZ_FR_TAG_STARTUP_FRAME})),
    CALL(qzFrTransmit, PORT, SELECTOR),
    CALL(qzFrSendSymbolWindow, PORT, SELECTOR),
    CALL(qzFrReceive, PORT),
    CALL(qzGetApiLimitations, PORT, SELECTOR, record({QZ_BUS_FLEXRAY})),
    CALL(qzSetTimerBasedNotify, PORT),
};

// The shift by 8 puts the length of an asynchronous packet into the second byte of its record, at
// the largest allowed value. The two audio calls take 4 and 16 elements without a count, so these
// sizes must follow the library's.
constexpr Export MOST_CALLS[] = {
    CALL(qzMostSetAllBypass, PORT, SELECTOR),
    CALL(qzMostGetAllBypass, PORT, SELECTOR),
    CALL(qzMostSetTimingMode, PORT, SELECTOR),
    CALL(qzMostGetTimingMode, PORT, SELECTOR),
    CALL(qzMostSetFrequency, PORT, SELECTOR),
    CALL(qzMostGetFrequency, PORT, SELECTOR),
    CALL(qzMostWriteRegister, PORT, SELECTOR, _, _, upTo(16), countedBy(4)),
    CALL(qzMostReadRegister, PORT, SELECTOR),
    CALL(qzMostWriteRegisterBit, PORT, SELECTOR),
    CALL(qzMostGetRxLight, PORT, SELECTOR),
    CALL(qzMostSetTxLight, PORT, SELECTOR),
    CALL(qzMostGetTxLight, PORT, SELECTOR),
    CALL(qzMostSetLightPower, PORT, SELECTOR),
    CALL(qzMostGetLockStatus, PORT, SELECTOR),
    CALL(qzMostTwinklePowerLed, PORT, SELECTOR),
    CALL(qzMostSwitchEventSources, PORT, SELECTOR),
    CALL(qzMostCtrlRxBuffer, PORT, SELECTOR),
    CALL(qzMostReceive, PORT),
    CALL(qzMostCtrlTransmit, PORT, SELECTOR),
    CALL(qzMostAsyncTransmit, PORT, SELECTOR, _, record({QZ_MOST_MAX_ASYNC_QUADLETS << 8})),
    CALL(qzMostCtrlConfigureBusload, PORT, SELECTOR),
    CALL(qzMostCtrlGenerateBusload, PORT, SELECTOR),
    CALL(qzMostAsyncConfigureBusload, PORT, SELECTOR),
    CALL(qzMostAsyncGenerateBusload, PORT, SELECTOR),
    CALL(qzMostSyncGetAllocTable, PORT, SELECTOR),
    CALL(qzMostCtrlSyncAudio, PORT, SELECTOR, _, array(4)),
    CALL(qzMostCtrlSyncAudioEx, PORT, SELECTOR, _, array(16)),
    CALL(qzMostSyncVolume, PORT, SELECTOR),
    CALL(qzMostSyncGetVolumeStatus, PORT, SELECTOR),
    CALL(qzMostSyncMute, PORT, SELECTOR),
    CALL(qzMostSyncGetMuteStatus, PORT, SELECTOR),
    CALL(qzMostGenerateLightError, PORT, SELECTOR),
    CALL(qzMostGenerateLockError, PORT, SELECTOR),
    CALL(qzMostStreamOpen, PORT, SELECTOR, _, pointingAt(0, 4)),
    CALL(qzMostStreamClose, PORT, SELECTOR),
    CALL(qzMostStreamStart, PORT, SELECTOR),
    CALL(qzMostStreamStop, PORT, SELECTOR),
    CALL(qzMostStreamGetInfo, PORT, SELECTOR),
    CALL(qzMostStreamBufferAllocate, PORT, SELECTOR),
    CALL(qzMostStreamBufferSetNext, PORT, SELECTOR),
    CALL(qzMostStreamBufferClearAll, PORT, SELECTOR),
    CALL(qzMostStreamBufferDeallocateAll, PORT, SELECTOR),
};

// Both arrays of qzMost150EclConfigureSeq share one count, argument 3. Reading a stream goes
// through receiveStream(), because the FIFO has to be set up before it can be read.
constexpr Export MOST150_CALLS[] = {
    CALL(qzMost150Startup, PORT, SELECTOR),
    CALL(qzMost150Shutdown, PORT, SELECTOR),
    CALL(qzMost150SetDeviceMode, PORT, SELECTOR),
    CALL(qzMost150GetDeviceMode, PORT, SELECTOR),
    CALL(qzMost150SetFrequency, PORT, SELECTOR),
    CALL(qzMost150GetFrequency, PORT, SELECTOR),
    CALL(qzMost150GetMPR, PORT, SELECTOR),
    CALL(qzMost150GetNPR, PORT, SELECTOR),
    CALL(qzMost150SetSpecialNodeInfo, PORT, SELECTOR),
    CALL(qzMost150GetSpecialNodeInfo, PORT, SELECTOR),
    CALL(qzMost150GetSystemLockFlag, PORT, SELECTOR),
    CALL(qzMost150GetShutdownFlag, PORT, SELECTOR),
    CALL(qzMost150SetSSOResult, PORT, SELECTOR),
    CALL(qzMost150GetSSOResult, PORT, SELECTOR),
    CALL(qzMost150SetTxLight, PORT, SELECTOR),
    CALL(qzMost150GetTxLight, PORT, SELECTOR),
    CALL(qzMost150SetTxLightPower, PORT, SELECTOR),
    CALL(qzMost150GetRxLightLockStatus, PORT, SELECTOR),
    CALL(qzMost150SwitchLed, PORT, SELECTOR),
    CALL(qzMost150TwinklePowerLed, PORT, SELECTOR),
    CALL(qzMost150GetDeviceState, PORT, SELECTOR, upTo(80), countedBy(2)),
    CALL(qzMost150SwitchEventSources, PORT, SELECTOR),
    CALL(qzMost150FilterEvent, PORT, SELECTOR),
    CALL(qzMost150ConfigureRxBuffer, PORT, SELECTOR),
    CALL(qzMost150CtrlBusStatistic, PORT, SELECTOR),
    CALL(qzMost150Receive, PORT),
    CALL(qzMost150CtrlTransmit, PORT, SELECTOR),
    CALL(qzMost150AsyncTransmit, PORT, SELECTOR),
    CALL(qzMost150EthernetTransmit, PORT, SELECTOR),
    CALL(qzMost150CtrlConfigureBusload, PORT, SELECTOR),
    CALL(qzMost150CtrlGenerateBusload, PORT, SELECTOR),
    CALL(qzMost150AsyncConfigureBusload, PORT, SELECTOR),
    CALL(qzMost150AsyncGenerateBusload, PORT, SELECTOR),
    CALL(qzMost150SyncGetAllocTable, PORT, SELECTOR),
    CALL(qzMost150CtrlSyncAudio, PORT, SELECTOR),
    CALL(qzMost150SyncSetVolume, PORT, SELECTOR),
    CALL(qzMost150SyncGetVolume, PORT, SELECTOR),
    CALL(qzMost150SyncSetMute, PORT, SELECTOR),
    CALL(qzMost150SyncGetMute, PORT, SELECTOR),
    CALL(qzMost150SetSPDIFMode, PORT, SELECTOR),
    CALL(qzMost150GetSPDIFMode, PORT, SELECTOR),
    CALL(qzMost150GenerateLightError, PORT, SELECTOR),
    CALL(qzMost150GenerateLockError, PORT, SELECTOR),
    CALL(qzMost150GenerateBypassStress, PORT, SELECTOR),
    CALL(qzMost150SetECLLine, PORT, SELECTOR),
    CALL(qzMost150SetECLTermination, PORT, SELECTOR),
    CALL(qzMost150SetECLGlitchFilter, PORT, SELECTOR),
    CALL(qzMost150GetECLInfo, PORT, SELECTOR),
    CALL(qzMost150EclConfigureSeq, PORT, SELECTOR, _, upTo(200), countedBy(3), countedBy(3)),
    CALL(qzMost150EclGenerateSeq, PORT, SELECTOR),
    CALL(qzMost150StreamOpen, PORT, SELECTOR, _, pointingAt(0, 4)),
    CALL(qzMost150StreamClose, PORT, SELECTOR),
    CALL(qzMost150StreamStart, PORT, SELECTOR, _, _, upTo(8), countedBy(4)),
    CALL(qzMost150StreamStop, PORT, SELECTOR),
    CALL(qzMost150StreamTransmitData, PORT, SELECTOR, _, _, countedBy(5), room(5000)),
    CALL(qzMost150StreamClearTxFifo, PORT, SELECTOR),
    CALL(qzMost150StreamGetInfo, PORT, SELECTOR),
    CALL(qzMost150StreamInitRxFifo, PORT, SELECTOR),
    VIA(receiveStream, qzMost150StreamReceiveData, PORT, SELECTOR, countedBy(3), room(100)),
};

constexpr Export KLINE_CALLS[] = {
    CALL(qzKlineSetUartParams, PORT, SELECTOR),
    CALL(qzKlineSetBaudrate, PORT, SELECTOR),
    CALL(qzKlineSwitchHighspeedMode, PORT, SELECTOR),
    CALL(qzKlineSwitchTesterResistor, PORT, SELECTOR),
    CALL(qzKlineSetCommunicationTimingTester, PORT, SELECTOR),
    CALL(qzKlineSetCommunicationTimingEcu, PORT, SELECTOR),
    CALL(qzKlineInit5BdTester, PORT, SELECTOR),
    CALL(qzKlineInit5BdEcu, PORT, SELECTOR),
    CALL(qzKlineFastInitTester, PORT, SELECTOR, upTo(300), countedBy(2), array(2)),
    CALL(qzKlineTransmit, PORT, SELECTOR, upTo(300), countedBy(2)),
};

constexpr Export DAIO_AND_IO_CALLS[] = {
    CALL(qzDAIORequestMeasurement, PORT, SELECTOR),
    CALL(qzDAIOSetDigitalOutput, PORT, SELECTOR),
    CALL(qzDAIOSetAnalogOutput, PORT, SELECTOR),
    CALL(qzDAIOSetPWMOutput, PORT, SELECTOR),
    CALL(qzDAIOSetAnalogParameters, PORT, SELECTOR, _, is(2)),
    CALL(qzDAIOSetDigitalParameters, PORT, SELECTOR, _, is(2)),
    CALL(qzDAIOSetAnalogTrigger, PORT, SELECTOR, is(8)),
    CALL(qzDAIOSetDigitalTrigger, PORT, SELECTOR),
    CALL(qzDAIOSetMeasurementFrequency, PORT, SELECTOR),
    CALL(qzIoConfigurePorts, PORT, SELECTOR),
    CALL(qzIoSetTriggerMode, PORT, SELECTOR),
    CALL(qzIoSetDigInThreshold, PORT, SELECTOR),
    CALL(qzIoSetDigOutLevel, PORT, SELECTOR),
    CALL(qzIoSetCaptureTimeout, PORT, SELECTOR),
    CALL(qzIoSetAckMode, PORT, SELECTOR),
    CALL(qzIoSetDigitalOutput, PORT, SELECTOR),
    CALL(qzIoSetDigitalOutputWithHold, PORT, SELECTOR),
    CALL(qzIoSetAnalogOutput, PORT, SELECTOR),
    CALL(qzIoSetPwmOutput, PORT, SELECTOR),
    CALL(qzIoSetActivationLine, PORT, SELECTOR),
    CALL(qzIoStartSampling, PORT, SELECTOR),
    CALL(qzIoResetCom, PORT, SELECTOR),
};

// CHANNEL and not SELECTOR, as these exports take the channel in one form only. qzGNSSReceive
// alone cannot do without a port, since it reads from the port's queue.
constexpr Export GNSS_CALLS[] = {
    CALL(qzGNSSGetRcvCfg, optional(PORT), CHANNEL),
    CALL(qzGNSSGetNavCfg, optional(PORT), CHANNEL),
    CALL(qzGNSSGetNmeaCfg, optional(PORT), CHANNEL),
    CALL(qzGNSSSetRcvCfg, optional(PORT), CHANNEL),
    CALL(qzGNSSSetNavCfg, optional(PORT), CHANNEL),
    CALL(qzGNSSSetNmeaCfg, optional(PORT), CHANNEL),
    CALL(qzGNSSSetNavUpdateRate, optional(PORT), CHANNEL),
    CALL(qzGNSSGetBatteryState, optional(PORT), CHANNEL),
    CALL(qzGNSSReceive, PORT),
};

// The payload length is the upper half of the record's second word, hence the shift by 16, and
// stands at its maximum.
constexpr Export W11P_CALLS[] = {
    CALL(qzW11pGetConfig, optional(PORT), CHANNEL),
    CALL(qzW11pSetConfig, optional(PORT), CHANNEL),
    CALL(qzW11pRequestTemp, optional(PORT), CHANNEL),
    CALL(qzW11pTransmit, PORT, CHANNEL, _, record({0, QZ_W11P_MAX_PAYLOAD_LENGTH << 16})),
    CALL(qzW11pUnlockTransmission, PORT),
    CALL(qzW11pReceive, PORT),
};

constexpr Export SENT_CALLS[] = {
    CALL(qzSentSetConfig, PORT, CHANNEL),
    CALL(qzSentSetMode, PORT, CHANNEL),
    CALL(qzSentSetSupplyVoltage, PORT, CHANNEL),
    CALL(qzSentFlushTxQueue, PORT, CHANNEL),
    CALL(qzSentTransmit, PORT, CHANNEL, upTo(256),
         countedBy(2, record({0, QZ_SENT_TAG_FIVE_WORDS}))),
    CALL(qzSentReceive, PORT),
};

constexpr Export A429_CALLS[] = {
    CALL(qzA429SetChannelParams, PORT, SELECTOR),
    CALL(qzA429Transmit, PORT, SELECTOR, upTo(QZ_A429_MAX_MESSAGES), _, countedBy(2)),
    CALL(qzA429Receive, PORT),
};

// The two calls for the default configuration share the size 156 but treat it differently: the
// reader has to believe that the buffer is that large, so it is room(), while the writer checks it
// against a limit, so it is upTo().
constexpr Export ETHERNET_CALLS[] = {
    CALL(qzEthGetConfig, PORT, SELECTOR),
    CALL(qzEthSetConfig, PORT, SELECTOR, _, record({9, 0, 0, 0, 3, 77, 1})),
    CALL(qzEthStartAutoConfig, PORT, SELECTOR),
    CALL(qzEthReadPhyRegister, PORT, SELECTOR),
    CALL(qzEthWritePhyRegister, PORT, SELECTOR),
    CALL(qzEthRequestChannelStatus, PORT, SELECTOR),
    CALL(qzEthSetBypass, PORT, SELECTOR),
    CALL(qzEthTransmit, PORT, SELECTOR, _, FRAME),
    CALL(qzEthTwinkleStatusLed, optional(PORT), SELECTOR),
    CALL(qzEthTwinkleStatusLedEx, optional(PORT), CHANNEL),
    CALL(qzEthCoreGetDefaultConfig, optional(PORT), CHANNEL, countedBy(3), room(156)),
    CALL(qzEthCoreSetDefaultConfig, optional(PORT), CHANNEL, countedBy(3), upTo(156)),
    CALL(qzEthReceive, PORT),
};

// VirtualA and PortB1 are names that the simulated network has to contain. qzNetEthSendMultiple is
// here twice: directly, with zeroed entries that name no open network and so give
// QZ_ERR_INVALID_PORT, and through sendTwice() with real handles. For qzNetPipeSend the record
// states the length and the data come separately, so the array must be as long as the record says.
constexpr Export NETWORK_CALLS[] = {
    CALL(qzNetCloseNetwork, PORT),
    CALL(qzNetActivateNetwork, PORT),
    CALL(qzNetDeactivateNetwork, PORT),
    CALL(qzNetOpenVirtualPort, PORT, text("VirtualA")),
    CALL(qzNetConnectMeasurementPoint, PORT, text("PortB1")),
    CALL(qzNetEthReceive, PORT, _, room(4), countedBy(2)),
    CALL(qzNetFlushReceiveQueue, PORT),
    CALL(qzNetSetNotification, PORT),
    CALL(qzNetEthSend, PORT, ETH_PORT, _, FRAME),
    CALL(qzNetEthSendMultiple, countedBy(1, trusted(_)), room(2)).answering(QZ_ERR_INVALID_PORT),
    CALL(qzNetEthRequestChannelStatus, PORT),
    CALL(qzNetRequestMACAddress, PORT, array(QZ_ETH_MAC_ADDRESS_LENGTH)),
    VIA(lendAddressAndRelease, qzNetReleaseMACAddress, PORT, array(QZ_ETH_MAC_ADDRESS_LENGTH)),
    CALL(qzNetTsEthOpenClock, PORT, ETH_PORT),
    CALL(qzNetTsGetStatus, optional(PORT), is(QZ_TS_WHOLE_NETWORK), _, array(2), _, optional(_)),
    CALL(qzNetTsResetClocks, optional(PORT), optional(_), optional(array(2)), optional(_),
         optional(_)),
    CALL(qzNetPipeCreate, PORT, ETH_PORT),
    CALL(qzNetPipeClose, PORT, PIPE),
    CALL(qzNetPipeFlush, PORT, PIPE),
    CALL(qzNetPipeSend, PORT, PIPE, _, record({0, 0, QZ_TSN_MAX_DATA_LENGTH}),
         array(QZ_TSN_MAX_DATA_LENGTH)),
    CALL(qzNetPipeSetConfig, PORT, PIPE, array(2)),
    CALL(qzNetPipeGetInfo, HW_TYPE, is(0), array(4)),
    VIA(sendTwice, qzNetEthSendMultiple, PORT, ETH_PORT, FRAME),
};

// A virtual port is added before the network is activated, which is why this call has a scene to
// itself.
constexpr Export INACTIVE_NETWORK_CALLS[] = {
    CALL(qzNetAddVirtualPort, PORT, text("SwitchB")),
};

constexpr Export UNFINISHED_QUEUE_CALLS[] = {
    CALL(qzNetEthAddNetworkToReceiveQueue, text("Net1"), PORT),
};

constexpr Export QUEUE_CALLS[] = {
    CALL(qzNetEthFinalizeReceiveQueue, PORT),
    CALL(qzNetEthCloseReceiveQueue, PORT),
};

// The getter has room for 256 bytes, while the setter's limit goes with the property: 0x1009 takes
// up to 44. Another property number needs its own limit.
constexpr Export PTP_CLOCK_CALLS[] = {
    CALL(qzNetTsCloseClock, PTP_CLOCK),
    CALL(qzNetTsPtpStartInstance, PTP_CLOCK, is(0)),
    CALL(qzNetTsPtpStopInstance, PTP_CLOCK, is(0)),
    CALL(qzNetTsPtpOpenPort, PTP_CLOCK, ETH_PORT),
    CALL(qzNetTsPtpGetClockProperty, PTP_CLOCK, _, _, countedBy(4), room(256)),
    CALL(qzNetTsPtpSetClockProperty, PTP_CLOCK, is(0x1009), _, countedBy(4), upTo(44)),
    CALL(qzNetTsPtpSetTime, PTP_CLOCK),
};

constexpr Export PTP_PORT_CALLS[] = {
    CALL(qzNetTsPtpGetPortProperty, PTP_PORT, _, countedBy(3), room(256)),
    CALL(qzNetTsPtpSetPortProperty, PTP_PORT, is(0x2003), countedBy(3), upTo(1)),
};

constexpr Export CLOCK_CALLS[] = {
    CALL(qzTsDestroyClock, PORT),
    CALL(qzTsGetCurrentTime, PORT),
    CALL(qzTsGetDomainTime, PORT),
    CALL(qzTsSetHwSyncClockConfiguration, PORT).answering(QZ_ERR_INVALID_ACCESS),
};

// qzReleaseRemoteDeviceInfo gets a pointer to a null list and so answers QZ_ERR_WRONG_PARAMETER; a
// real list is released in scan(). qzUpdateRemoteDeviceInfo refuses a count above the number of
// known devices, so upTo(2) relies on a scene with two. qzGetRemoteHwInfo answers
// QZ_ERR_INVALID_ACCESS for a device that is not connected.
constexpr Export REMOTE_CALLS[] = {
    VIA(scan, qzGetRemoteDeviceInfo, trusted(_)),
    CALL(qzReleaseRemoteDeviceInfo, trusted(_)).answering(QZ_ERR_WRONG_PARAMETER),
    CALL(qzUpdateRemoteDeviceInfo, countedBy(1), upTo(2)),
    CALL(qzAddRemoteDevice, REMOTE),
    CALL(qzRemoveRemoteDevice, REMOTE),
    CALL(qzRegisterRemoteDevice, is(70), record({0x0A000001, 0, 0, 0, 24, QZ_IP_VERSION_4})),
    CALL(qzGetRemoteDeviceCapabilities, REMOTE),
    CALL(qzGetRemoteDeviceVersions, REMOTE),
    CALL(qzGetRemoteObjectIdentity, REMOTE, countedBy(2), room(256)),
    CALL(qzGetRemoteHwInfo, REMOTE).answering(QZ_ERR_INVALID_ACCESS),
    CALL(qzRemoteConfigureHostIf, REMOTE,
         record({0, 0, 0, 0, 0, 0, 0, QZ_REMOTE_HOST_IF_MAX_LENGTH})),
    CALL(qzGetRemoteUplinkInfo, REMOTE, countedBy(2), room(2)),
    CALL(qzRemoteGetApplConfigAutoAdjustment, HW_TYPE, is(0)).answering(QZ_ERROR),
};

// A table of calls takes effect only through a line here. After the name and the calls come the
// setup to simulate and the scene that provides the live arguments, then the bus and a number;
// what is left out keeps its default. Calls are in separate groups where they need another state,
// so ports and queues occur both finished and unfinished.
constexpr Group GROUPS[] = {
    {"Library", LIBRARY_CALLS, "Assignments"},
    {"Openers", OPENERS_CALLS, "Can"},
    {"Devices", DEVICES_CALLS, "Ethernet", Scene::storedSettings},
    {"Snapshots", SNAPSHOTS_CALLS, "Can"},
    {"ConfigObject", CONFIG_OBJECT_CALLS, "Can", Scene::configObject},
    {"Ports", PORTS_CALLS, "TimeSync", Scene::portByMask, QZ_BUS_CAN, 3},
    {"UnfinishedPort", UNFINISHED_PORT_CALLS, "Can", Scene::unfinishedPort},
    {"UnfinishedStatusPort", UNFINISHED_STATUS_PORT_CALLS, "StatusEvents",
     Scene::unfinishedStatusPort},
    {"StatusPort", STATUS_PORT_CALLS, "StatusEvents", Scene::statusPort},
    {"Can", CAN_CALLS, "Can", Scene::portByMask, QZ_BUS_CAN, 3},
    {"CanFd", CAN_FD_CALLS, "CanFd", Scene::portByIndex},
    {"Lin", LIN_CALLS, "Lin", Scene::portByMask, QZ_BUS_LIN, 3},
    {"FlexRay", FLEX_RAY_CALLS, "FlexRay", Scene::portByMask, QZ_BUS_FLEXRAY},
    {"Most", MOST_CALLS, "Most", Scene::portByMask, QZ_BUS_MOST},
    {"Most150", MOST150_CALLS, "Most150", Scene::portByMask, QZ_BUS_MOST},
    {"Kline", KLINE_CALLS, "Kline", Scene::portByMask, QZ_BUS_KLINE, 3},
    {"DaioAndIo", DAIO_AND_IO_CALLS, "DaioAndIo", Scene::portByMask, QZ_BUS_DAIO, 3},
    {"Gnss", GNSS_CALLS, "Gnss", Scene::portByIndex, QZ_BUS_GNSS},
    {"W11p", W11P_CALLS, "W11p", Scene::portByIndex, QZ_BUS_W11P},
    {"Sent", SENT_CALLS, "Sent", Scene::portByIndex, QZ_BUS_SENT},
    {"A429", A429_CALLS, "A429", Scene::portByMask, QZ_BUS_ARINC429},
    {"Ethernet", ETHERNET_CALLS, "Ethernet", Scene::portByMask, QZ_BUS_ETHERNET},
    {"Network", NETWORK_CALLS, "Network", Scene::network},
    {"InactiveNetwork", INACTIVE_NETWORK_CALLS, "Network", Scene::inactiveNetwork},
    {"UnfinishedQueue", UNFINISHED_QUEUE_CALLS, "Network", Scene::unfinishedQueue},
    {"Queue", QUEUE_CALLS, "Network", Scene::queue},
    {"PtpClock", PTP_CLOCK_CALLS, "Network", Scene::ptpClock},
    {"PtpPort", PTP_PORT_CALLS, "Network", Scene::ptpPort},
    {"Clock", CLOCK_CALLS, "TimeSync", Scene::clock},
    {"Remote", REMOTE_CALLS, "Remote", Scene::remoteDevices},
};

}  // namespace

// The span refers to a constant with static storage, so it stays valid for the whole run and can
// be used even while other static objects are being initialized.
std::span<const Group> groups() { return GROUPS; }

}  // namespace robustness
