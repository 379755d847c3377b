// Hooks are reached through a port, so the handles here are valid, and name ports of channels.
#include "buses/lin/port_hooks.h"

#include "buses/lin/events.h"
#include "buses/lin/first_failure.h"
#include "buses/lin/lin_module.h"
#include "buses/lin/protocol.h"
#include "buses/lin/senders.h"
#include "ports/activation.h"
#include "ports/channel_port/can_io_port.h"
#include "ports/receive/queue_control.h"

namespace {

// Opening and closing

// False, and nothing is released, while the thread may still use it.
bool releaseReceiver(LinPortRecord& record) {
  if (record.receiver && !record.receiver->stop()) return false;
  record.receiver.reset();
  return true;
}

bool linCreateMsgQueue(const KCanIoPort& port) {
  LinPortRecord& record = linPortRecord(port.getPortHandle());
  if (!releaseReceiver(record)) return false;
  record.receiver = LinReceiver::start(port.getPortHandle(), port.getQueueSize());
  return record.receiver != nullptr;
}

// Datagrams only pass an activated channel, so for the driver it is active from here on.
QZstatus linSetVersionState(const KCanIoPort& port, uint32_t index) {
  const uint32_t portHandle = port.getPortHandle();
  uint64_t selector = port.indexToSelector(index);
  QZstatus status = kcanActivateChannel(portHandle, selector, QZ_BUS_LIN, 0);
  TRACE(LIN_ADVANCED, "kcan2Activate PH: '%d', CM: '0x%" PRIx64 "', stat: %d\n", portHandle,
        selector, status);
  linProcessUntil(LinReport::LImodel, portHandle, index);
  linProcessUntil(LinReport::LIstatus, portHandle, index);

  status = linSendOpcode(LinCommand::LIinit, portHandle, index, LinState::reset);
  if (status != QZ_SUCCESS) return status;
  status = linSendOpcode(LinCommand::LIreset, portHandle, index, LinState::reset);
  TRACE(LIN_ADVANCED, "LIreset PH: '%d', CH: %d, stat: %d\n", portHandle, index, status);
  return linSendOpcode(LinCommand::LIversion, portHandle, index, LinState::offline);
}

QZstatus linInit(KCanIoPort& port) {
  if (!linCreateMsgQueue(port) || port.allChannels().empty()) return QZ_ERROR;

  FirstFailure result;
  for (const auto [index, channel] : port.allChannels()) {
    if (linSetVersionState(port, index) != QZ_SUCCESS) return result.note(QZ_ERR_INVALID_ACCESS);
    result.note(LINSetWakeUp(port.getPortHandle(), port.indexToSelector(index)));
  }
  return result.status();
}

// After a failure the thread may be running. The port's close stops it.
QZstatus LinCoreOpenPort(KCanIoPort& port) {
  LinPortRecord& record = linPortRecord(port.getPortHandle());
  if (record.linOpen) return QZ_ERROR;
  if (const QZstatus status = linInit(port); status != QZ_SUCCESS) return status;

  TRACE(LIN_ADVANCED, "OpenPort: LinInit was successful\n");
  record.linOpen = true;
  record.checksumPending = false;
  return QZ_SUCCESS;
}

QZstatus finalizePort(KCanIoPort& port) {
  if ((port.getBusType() & QZ_BUS_FLAG_RAW) != 0) return QZ_SUCCESS;
  const QZstatus status = LinCoreOpenPort(port);
  TRACE(QZ_INIT, "LinCoreOpenPort, stat: %d\n", status);
  return status;
}

QZstatus switchHighSpeedOff(uint32_t portHandle) {
  for (const auto [index, channel] : canIoPortGet(portHandle)->allChannels()) {
    if (linContextOf(index).trxHighSpeedOn) linSetTrxFlashMode(portHandle, index, false);
  }
  return QZ_SUCCESS;
}

void closePort(KCanIoPort& port) {
  const QZstatus status = LinCoreClosePort(port.getPortHandle());
  TRACE(QZ_INIT, "KCanIoPort::closePort, linclose: PH: %d, stat: %d\n", port.getPortHandle(),
        status);
}

// Receiving

QZstatus LinCoreReceive(uint32_t portHandle, uint32_t* count, s_qz_bus_event* event) {
  *count = 0;
  LinReceiver* receiver = linRunningReceiver(portHandle);
  if (receiver == nullptr) return QZ_ERR_INVALID_PORT;
  if (!linQueueRead(receiver->rxQueue(), *event)) return QZ_ERR_QUEUE_IS_EMPTY;

  WriteEvent(*event);
  TRACE(LIN_ADVANCED, "ReceiveEx... for Events, tag: %d on CH: %d\n", event->tag,
        event->channelIndex);
  platform::resetEvent(receiver->rxQueue().event.get());
  *count = 1;
  return QZ_SUCCESS;
}

QZstatus LinCoreGetReceiveQueueLevel(uint32_t portHandle, uint32_t* level) {
  LinReceiver* receiver = linRunningReceiver(portHandle);
  if (receiver == nullptr) return QZ_ERR_INVALID_PORT;
  *level = rxQueueLevel(*receiver->rxQueue().ring);
  TRACE(LIN_ADVANCED, "GetReceiveQueueLevel: %d\n", *level);
  return QZ_SUCCESS;
}

void emptyQueues(LinReceiver& receiver) {
  rxQueueFlush(*receiver.rxQueue().ring);
  rxQueueFlush(*receiver.statusQueue().ring);
}

QZstatus LinCoreFlushQueues(uint32_t portHandle) {
  if (LinReceiver* receiver = linRunningReceiver(portHandle)) emptyQueues(*receiver);
  TRACE(LIN_BASIC, "Lin Flush internal queues for port:%d\n", portHandle);
  return QZ_SUCCESS;
}

QZstatus LinCoreSetNotification(uint32_t portHandle, QZhandle* event) {
  LinReceiver* receiver = linRunningReceiver(portHandle);
  *event = receiver != nullptr ? toPublicHandle(receiver->rxQueue().event.get()) : nullptr;
  return QZ_SUCCESS;
}

// Going on and off the bus

QZstatus LinCoreActivateChannel(uint32_t portHandle, uint64_t selector) {
  LinPortRecord& record = linPortRecord(portHandle);
  if (!record.linOpen) return QZ_ERR_PORT_IS_OFFLINE;
  if (record.checksumPending &&
      linSetChecksum(portHandle, selector, record.checksumModels) != QZ_SUCCESS)
    return QZ_ERROR;

  const KCanIoPortIterator selected = canIoPortGet(portHandle)->select(selector);
  FirstFailure result;
  if (selected.empty() && !record.checksumPending) result.note(QZ_ERROR);

  for (const auto [index, channel] : selected) {
    const LinChannelContext& context = linContextOf(index);
    if (context.highSpeedRequested && !context.trxHighSpeedOn)
      result.note(linSetTrxFlashMode(portHandle, index, true));
    TRACE(LIN_ADVANCED, "ActivateChannel CH: %d, state: %u\n", index,
          static_cast<unsigned>(context.state));
    if (context.state != LinState::measurement &&
        linSendOpcode(LinCommand::LIinit, portHandle, index, LinState::ready) != QZ_SUCCESS)
      return result.note(QZ_ERR_HW_NOT_READY);
  }
  for (const auto [index, channel] : selected)
    result.note(linSendOpcode(LinCommand::LIstart, portHandle, index, LinState::measurement));

  platform::resetEvent(record.receiver->rxQueue().event.get());
  // A flush that succeeds has emptied our queues as well. Doing so again could lose a new event.
  if (kcanFlushReceiveQueue(portHandle) != QZ_SUCCESS) emptyQueues(*record.receiver);
  return result.status();
}

QZstatus LinCoreDeactivateChannel(uint32_t portHandle, uint64_t selector) {
  QZstatus lastFailure = QZ_SUCCESS;
  for (const auto [index, channel] : canIoPortGet(portHandle)->select(selector)) {
    QZstatus status = linSendOpcode(LinCommand::LINop_LIstop, portHandle, index, LinState::stopped);
    if (status != QZ_SUCCESS) {
      lastFailure = status;
      continue;
    }
    linContextOf(index).trxHighSpeedOn = false;
    status = linSendOpcode(LinCommand::LINop_LIuninit, portHandle, index, LinState::offline);
    TRACE(LIN_ADVANCED, "LIuninit PH: '%d', CH: %d, stat: %d\n", portHandle, index, status);
  }

  if (LinReceiver* receiver = linRunningReceiver(portHandle))
    rxQueueFlush(*receiver->statusQueue().ring);
  linPortRecord(portHandle).checksumPending = false;
  return lastFailure;
}

}  // namespace

QZstatus LinCoreClosePort(uint32_t portHandle) noexcept {
  LinPortRecord& record = linPortRecord(portHandle);
  // Even when the thread is late: the port goes, and the next one must find its handle free.
  record.linOpen = false;
  if (linRunningReceiver(portHandle) == nullptr) return QZ_SUCCESS;

  callGuarded(switchHighSpeedOff, portHandle);
  return releaseReceiver(record) ? QZ_SUCCESS : QZ_ERROR;
}

BusHooks linBusHooks() {
  return {.finalize = finalizePort,
          .close = closePort,
          .flush = LinCoreFlushQueues,
          .activate = LinCoreActivateChannel,
          .deactivate = LinCoreDeactivateChannel,
          .receive = LinCoreReceive,
          .level = LinCoreGetReceiveQueueLevel,
          .notification = LinCoreSetNotification};
}
