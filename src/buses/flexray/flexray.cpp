// FlexRay: configuration, frames, events, and the filter that every port gets.
#include "buses/flexray/flexray.h"

#include <array>
#include <cstring>

#include "buses/common/record_senders.h"
#include "core/export_frame.h"
#include "kqzapi/flexray.h"
#include "ports/receive/record_reader.h"

namespace {

constexpr uint32_t FR_IOCTL_SET_CONFIGURATION = 0x90003004;
constexpr uint32_t FR_IOCTL_SET_MODE = 0x90003008;
constexpr uint32_t FR_IOCTL_INIT_STARTUP_AND_SYNC = 0x90003010;
constexpr uint32_t FR_IOCTL_SETUP_SYMBOL_WINDOW = 0x90003014;
constexpr uint32_t FR_IOCTL_TRANSMIT = 0x9000301C;
constexpr uint32_t FR_IOCTL_SET_TRANSCEIVER_MODE = 0x90003020;
constexpr uint32_t FR_IOCTL_SEND_SYMBOL_WINDOW = 0x90003024;
constexpr uint32_t FR_IOCTL_SET_TIMER_BASED_NOTIFY = 0x90003034;
constexpr uint32_t FR_IOCTL_ACTIVATE_SPY = 0x90003044;
constexpr uint32_t FR_IOCTL_FILTER_EVENT = 0x90003048;
constexpr uint32_t FR_IOCTL_GET_CHANNEL_CONFIGURATION = 0x90003068;
constexpr uint32_t FR_IOCTL_SET_ACCEPTANCE_FILTER = 0x90003074;
constexpr uint32_t FR_IOCTL_GET_FR_API_LIMITATIONS = 0x90003088;
constexpr uint32_t FR_IOCTL_ACTIVATE_GATEWAY = 0x90003090;

struct FrEventFilterRequest {
  uint64_t filter;
  uint32_t reserved[6]{};
};
static_assert(sizeof(FrEventFilterRequest) == 32);

struct FrChannelConfigurationBlock {
  uint32_t word0;
  s_qz_fr_channel_configuration configuration;
};
static_assert(sizeof(FrChannelConfigurationBlock) == 352);

constexpr uint32_t FRAME_HEADER_SIZE = 44;
static_assert(offsetof(s_qz_fr_frame, payload) == FRAME_HEADER_SIZE);

// The driver wants whole 32-bit words, but the caller's frame may end with its payload.
QZstatus sendFrame(uint32_t portHandle, uint64_t selector, uint32_t code,
                   const s_qz_fr_frame* frame) {
  const uint32_t frameSize = FRAME_HEADER_SIZE + 2U * frame->payloadLength;
  s_qz_fr_frame request{};
  std::memcpy(&request, frame, frameSize);
  request.size = (frameSize + 3) & ~3U;
  return canIoPortIoctl(portHandle, selector, {code, bytesOf(request).first(request.size)});
}

QZstatus frCoreFilterEvent(uint32_t portHandle, uint64_t selector, uint64_t filter) {
  return sendToChannels(portHandle, selector, FR_IOCTL_FILTER_EVENT, FrEventFilterRequest{filter});
}

QZstatus frCoreSetConfiguration(uint32_t portHandle, uint64_t selector,
                                const s_qz_fr_cluster_configuration* configuration) {
  return sendRecordIfReady(portHandle, selector, FR_IOCTL_SET_CONFIGURATION, configuration);
}

QZstatus frCoreSetMode(uint32_t portHandle, uint64_t selector, const s_qz_fr_mode* mode) {
  return sendRecordIfReady(portHandle, selector, FR_IOCTL_SET_MODE, mode);
}

QZstatus frCoreSetAcceptanceFilter(uint32_t portHandle, uint64_t selector,
                                   const s_qz_fr_acceptance_filter* filter) {
  return sendRecordIfReady(portHandle, selector, FR_IOCTL_SET_ACCEPTANCE_FILTER, filter);
}

QZstatus frCoreSetChannelTransceiver(uint32_t portHandle, uint64_t selector, uint32_t first,
                                     uint32_t second) {
  return sendToChannels(portHandle, selector, FR_IOCTL_SET_TRANSCEIVER_MODE,
                        std::array{first, second});
}

QZstatus frCoreSetupSymbolWindow(uint32_t portHandle, uint64_t selector, uint32_t value) {
  return sendToChannels(portHandle, selector, FR_IOCTL_SETUP_SYMBOL_WINDOW, value);
}

QZstatus frCoreActivateSpy(uint32_t portHandle, uint64_t selector, uint32_t value) {
  return sendToChannels(portHandle, selector, FR_IOCTL_ACTIVATE_SPY, value);
}

QZstatus frCoreActivateGateway(uint32_t portHandle, uint64_t selector, const uint32_t* value) {
  constexpr uint32_t VALUE_AFTER_FAILURE = 8;
  const QZstatus status = sendRecordIfReady(portHandle, selector, FR_IOCTL_ACTIVATE_GATEWAY, value);
  if (status != QZ_SUCCESS && value != nullptr)
    sendToChannels(portHandle, selector, FR_IOCTL_ACTIVATE_GATEWAY, VALUE_AFTER_FAILURE);
  return status;
}

QZstatus frCoreGetChannelConfiguration(uint32_t portHandle, uint64_t selector,
                                       s_qz_fr_channel_configuration* configuration) {
  if (const QZstatus status = canIoPortCheckSingleChannel(portHandle, selector);
      status != QZ_SUCCESS)
    return status;
  if (configuration == nullptr) return QZ_ERR_WRONG_PARAMETER;
  FrChannelConfigurationBlock block{};
  const QZstatus status =
      canIoPortIoctl(portHandle, selector, exchanging(FR_IOCTL_GET_CHANNEL_CONFIGURATION, block));
  // After a failure too, so that the caller keeps nothing from an earlier request.
  *configuration = block.configuration;
  return status;
}

QZstatus frCoreInitStartupAndSync(uint32_t portHandle, uint64_t selector,
                                  const s_qz_fr_frame* frame) {
  if (const QZstatus status = canIoPortCheckSingleChannel(portHandle, selector);
      status != QZ_SUCCESS)
    return status;
  if (frame == nullptr || frame->tag != QZ_FR_TAG_STARTUP_FRAME || frame->byte36 > frame->byte37 ||
      frame->payloadLength > QZ_FR_MAX_PAYLOAD_LENGTH)
    return QZ_ERR_WRONG_PARAMETER;
  return sendFrame(portHandle, selector, FR_IOCTL_INIT_STARTUP_AND_SYNC, frame);
}

QZstatus frCoreTransmit(uint32_t portHandle, uint64_t selector, const s_qz_fr_frame* frame) {
  if (const QZstatus status = canIoPortCheckSingleChannel(portHandle, selector);
      status != QZ_SUCCESS)
    return status;
  if (frame == nullptr) return QZ_ERR_WRONG_PARAMETER;
  if (frame->payloadLength > QZ_FR_MAX_PAYLOAD_LENGTH) {
    TRACE(TX, "Error in frCoreTransmit: Illegal payloadLength\n");
    return QZ_ERR_WRONG_PARAMETER;
  }
  return sendFrame(portHandle, selector, FR_IOCTL_TRANSMIT, frame);
}

QZstatus frCoreSendSymbolWindow(uint32_t portHandle, uint64_t selector, uint32_t value) {
  if (const QZstatus status = canIoPortCheckSingleChannel(portHandle, selector);
      status != QZ_SUCCESS)
    return status;
  return sendToChannels(portHandle, selector, FR_IOCTL_SEND_SYMBOL_WINDOW, value);
}

QZstatus frCoreReceive(uint32_t portHandle, s_qz_fr_event& event) {
  if (!ioPortIsReady(portHandle)) return QZ_ERR_INVALID_PORT;
  return ethCoreReceive(portHandle, writableBytesOf(event));
}

QZstatus getFrApiLimitations(uint32_t portHandle, uint64_t selector, s_qz_api_limitations& record) {
  if (const QZstatus status = canIoPortCheckSingleChannel(portHandle, selector);
      status != QZ_SUCCESS)
    return status;
  decltype(record.limitations) block{};
  const QZstatus status =
      canIoPortIoctl(portHandle, selector, exchanging(FR_IOCTL_GET_FR_API_LIMITATIONS, block));
  TRACE(QZ_INIT, "getFrApiLimitations(): FR_IOCTL_GET_FR_API_LIMITATIONS, status: %d\n", status);
  if (status == QZ_SUCCESS) std::memcpy(record.limitations, block, sizeof block);
  return status;
}

QZstatus frCoreSetTimerBasedNotify(uint32_t portHandle, const uint64_t* value) {
  if (value == nullptr) return QZ_ERR_WRONG_PARAMETER;
  KCanIoPort* port = canIoPortGetReady(portHandle);
  if (port == nullptr) return QZ_ERR_INVALID_PORT;
  if (port->timerChannel() == NO_CHANNEL) return QZ_ERR_INVALID_ACCESS;
  const QZstatus status = sendIgnoringReply(port->channel(port->timerChannel()).handle,
                                            FR_IOCTL_SET_TIMER_BASED_NOTIFY, *value);
  TRACE(FR_BASIC, "frCoreSetTimerBasedNotify, handle: %d, status: %d\n",
        static_cast<uint32_t>(*value), status);
  return status;
}

}  // namespace

QZstatus qzFrSetConfiguration(uint32_t portHandle, uint64_t selector,
                              const s_qz_fr_cluster_configuration* configuration) {
  const ApiLock lock;
  const QZstatus status = callGuarded(frCoreSetConfiguration, portHandle, selector, configuration);
  TRACE_STATUS(FR_BASIC, status,
               "qzFrSetConfiguration, frCoreSetConfiguration PH:%d, CM:0x%" PRIx64 "\n", portHandle,
               selector);
  return status;
}

QZstatus qzFrSetMode(uint32_t portHandle, uint64_t selector, const s_qz_fr_mode* mode) {
  const ApiLock lock;
  const QZstatus status = callGuarded(frCoreSetMode, portHandle, selector, mode);
  TRACE_STATUS(FR_BASIC, status, "qzFrSetMode, frCoreSetMode, PH:%d, CM:0x%" PRIx64 "\n",
               portHandle, selector);
  return status;
}

QZstatus qzFrSetAcceptanceFilter(uint32_t portHandle, uint64_t selector,
                                 const s_qz_fr_acceptance_filter* filter) {
  const ApiLock lock;
  const QZstatus status = callGuarded(frCoreSetAcceptanceFilter, portHandle, selector, filter);
  TRACE_STATUS(FR_BASIC, status,
               "qzFrSetAcceptanceFilter, frCoreSetAcceptanceFilter, PH:%d, CM:0x%" PRIx64 "\n",
               portHandle, selector);
  return status;
}

QZstatus qzFrSetTransceiverMode(uint32_t portHandle, uint64_t selector, uint32_t first,
                                uint32_t second) {
  const ApiLock lock;
  const QZstatus status =
      callGuarded(frCoreSetChannelTransceiver, portHandle, selector, first, second);
  TRACE_STATUS(FR_BASIC, status,
               "qzFrSetTransceiverMode, frCoreSetChannelTransceiver, PH:%d, CM:0x%" PRIx64 "\n",
               portHandle, selector);
  return status;
}

QZstatus qzFrActivateSpy(uint32_t portHandle, uint64_t selector, uint32_t value) {
  const ApiLock lock;
  const QZstatus status = callGuarded(frCoreActivateSpy, portHandle, selector, value);
  TRACE_STATUS(FR_BASIC, status, "qzFrActivateSpy, frCoreActivateSpy, PH:%d, CM:0x%" PRIx64 "\n",
               portHandle, selector);
  return status;
}

QZstatus qzFrActivateGateway(uint32_t portHandle, uint64_t selector, const uint32_t* value) {
  const ApiLock lock;
  const QZstatus status = callGuarded(frCoreActivateGateway, portHandle, selector, value);
  TRACE_STATUS(FR_BASIC, status, "qzFrActivateGateway,  PH:%d, CM:0x%" PRIx64 ", status: 0x%x\n",
               portHandle, selector, status);
  return status;
}

QZstatus qzFrGetChannelConfiguration(uint32_t portHandle, uint64_t selector,
                                     s_qz_fr_channel_configuration* configuration) {
  const ApiLock lock;
  const QZstatus status =
      callGuarded(frCoreGetChannelConfiguration, portHandle, selector, configuration);
  TRACE_STATUS(FR_BASIC, status,
               "qzFrGetChannelConfiguration, frCoreGetChannelConfiguration PH:%d, CM:0x%" PRIx64
               "\n",
               portHandle, selector);
  return status;
}

QZstatus qzFrInitStartupAndSync(uint32_t portHandle, uint64_t selector,
                                const s_qz_fr_frame* frame) {
  const ApiLock lock;
  const QZstatus status = callGuarded(frCoreInitStartupAndSync, portHandle, selector, frame);
  TRACE_STATUS(FR_BASIC, status,
               "qzFrInitStartupAndSync, frCoreInitStartupAndSync, PH:%d, CM:0x%" PRIx64 "\n",
               portHandle, selector);
  return status;
}

QZstatus qzFrTransmit(uint32_t portHandle, uint64_t selector, const s_qz_fr_frame* frame) {
  const ApiLock lock;
  return callGuarded(frCoreTransmit, portHandle, selector, frame);
}

QZstatus qzFrSendSymbolWindow(uint32_t portHandle, uint64_t selector, uint32_t value) {
  const ApiLock lock;
  const QZstatus status = callGuarded(frCoreSendSymbolWindow, portHandle, selector, value);
  TRACE_STATUS(FR_BASIC, status,
               "qzFrSendSymbolWindow, frCoreSendSymbolWindow, PH:%d, CM:0x%" PRIx64 "\n",
               portHandle, selector);
  return status;
}

QZstatus qzFrSetupSymbolWindow(uint32_t portHandle, uint64_t selector, uint32_t /*unused*/,
                               uint32_t value) {
  const ApiLock lock;
  const QZstatus status = callGuarded(frCoreSetupSymbolWindow, portHandle, selector, value);
  TRACE_STATUS(FR_BASIC, status,
               "qzFrSetupSymbolWindow, frCoreSetupSymbolWindow, PH:%d, CM:0x%" PRIx64 "\n",
               portHandle, selector);
  return status;
}

QZstatus qzFrReceive(uint32_t portHandle, s_qz_fr_event* event) {
  if (event == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const ApiLock lock;
  const QZstatus status = callGuarded(frCoreReceive, portHandle, *event);
  event->timeStamp = cleanTimeStamp(event->timeStamp);
  event->secondTimeStamp = cleanTimeStamp(event->secondTimeStamp);
  if (status != QZ_ERR_QUEUE_IS_EMPTY) {
    TRACE_STATUS(FR_ADVANCED, status, "qzFrReceive, PH:%d, CI:%d, tag:0x%x, t:%" PRId64 "\n",
                 portHandle, event->channelIndex, event->tag, event->timeStamp);
  }
  return status;
}

QZstatus qzGetApiLimitations(uint32_t portHandle, uint64_t selector, s_qz_api_limitations* record) {
  if (record == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const ApiLock lock;
  if (!ioPortIsReady(portHandle)) return QZ_ERR_INVALID_PORT;
  if (record->busType != QZ_BUS_FLEXRAY) return QZ_ERR_NOT_IMPLEMENTED;
  const QZstatus status = callGuarded(getFrApiLimitations, portHandle, selector, *record);
  TRACE(QZ_INIT, "qzapi: qzGetApiLimitations: PH:%d, CM:0x%" PRIx64 ", Bustype:0x%X, status:0x%X\n",
        portHandle, selector, record->busType, status);
  return status;
}

QZstatus qzSetTimerBasedNotify(uint32_t portHandle, const uint64_t* value) {
  const ApiLock lock;
  if (ioPortGetBusType(portHandle) != QZ_BUS_FLEXRAY) return QZ_ERR_NOT_IMPLEMENTED;
  const QZstatus status = callGuarded(frCoreSetTimerBasedNotify, portHandle, value);
  TRACE(QZ_INIT, "qzapi: qzSetTimerBasedNotifiy, PH: %d, qzHandle: %d, stat: %d\n", portHandle,
        static_cast<uint32_t>(traceable(value)), status);
  return status;
}

QZstatus frFinalizePort(KCanIoPort& port) {
  constexpr uint64_t APPLICATION_EVENTS = 0x1'00000007;
  const QZstatus status =
      frCoreFilterEvent(port.getPortHandle(), port.channelMask(), APPLICATION_EVENTS);
  TRACE(QZ_INIT, "qzCoreFinalizePort, frCoreFilterEvent: %d\n", status);
  return status;
}
