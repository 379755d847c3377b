// TSN pipes: transmit paths with a buffer of their own in the driver.
#include <algorithm>
#include <array>

#include "core/export_frame.h"
#include "core/io/device_request.h"
#include "ethernet/export_trace.h"
#include "ethernet/network_ports/eth_port_handle.h"
#include "ethernet/tsn/failure_trace.h"
#include "kqzapi/network.h"
#include "kqzapi/tsn.h"

namespace {

constexpr uint32_t ETH_IOCTL_NET_TSN_GET_PIPE_ID = 0xD0002198;
constexpr uint32_t ETH_IOCTL_NET_TSN_PIPE_SEND = 0xD000219C;
constexpr uint32_t ETH_IOCTL_NET_TSN_PIPE_CLOSE = 0xD00021A4;
constexpr uint32_t ETH_IOCTL_NET_TSN_PIPE_FLUSH = 0xD00021A8;
constexpr uint32_t ETH_IOCTL_NET_TSN_PIPE_SET_CONFIG = 0xD00021C4;

struct PipeBlock {
  uint32_t header[2];
  uint32_t pipeId;
};
static_assert(sizeof(PipeBlock) == 12);

struct PipeCreateBlock {
  PipeBlock pipe;
  uint32_t pipeSize;
  uint32_t virtualPortId;
  uint8_t bytes20[40];
};
static_assert(sizeof(PipeCreateBlock) == 60);

struct PipeConfigBlock {
  PipeBlock pipe;
  uint32_t configuration[2];
  uint8_t bytes20[20];
};
static_assert(sizeof(PipeConfigBlock) == 40);

struct [[gnu::packed]] PipeSendBlock {
  uint32_t userHandle;
  uint32_t word4;
  uint32_t pipeId;
  uint16_t virtualPortId;
  s_qz_tsn_tx_header header;
  uint8_t data[QZ_TSN_MAX_DATA_LENGTH];
};
static_assert(sizeof(PipeSendBlock) == 1676 && offsetof(PipeSendBlock, data) == 74);

// A pipe's handle is the driver's 8-bit pipe number above the handle of its virtual port.
constexpr unsigned PIPE_ID_SHIFT = 24;
constexpr uint32_t ETH_PORT_MASK = (1U << PIPE_ID_SHIFT) - 1;

constexpr uint32_t ethCoreTsnEncodePipeHandle(uint8_t pipeId, uint32_t ethPortHandle) {
  return uint32_t{pipeId} << PIPE_ID_SHIFT | (ethPortHandle & ETH_PORT_MASK);
}

// The calls find their pipe alike, but word two of the failures differently.
struct PipeCall {
  const char* name;
  bool tracesDeviceStatus;
  bool tracesPortHandle;
};

constexpr PipeCall CREATE{"ethCoreTsnPipeCreate", true, false};
constexpr PipeCall CLOSE{"ethCoreTsnPipeClose", false, false};
constexpr PipeCall FLUSH{"ethCoreTsnPipeFlush", false, false};
constexpr PipeCall SEND{"ethCoreTsnPipeSend", true, false};
constexpr PipeCall SET_CONFIG{"ethCoreTsnPipeSetConfig", true, true};

// The virtual port that a call is about, and the pipe if it names one.
struct PipeTarget {
  platform::Handle device = platform::Handle::invalid;
  uint16_t virtualPortId = 0;
  std::vector<KNetTsnPipe>* pipes = nullptr;
  uint32_t pipeId = 0;

  auto findPipe() const { return std::ranges::find(*pipes, pipeId, &KNetTsnPipe::pipeId); }
  bool isPipeOpen() const { return findPipe() != pipes->end(); }
  PipeBlock block() const { return {{}, pipeId}; }
  uint32_t traceableDevice() const { return static_cast<uint32_t>(device); }
};

// Null when no virtual port has that id.
std::vector<KNetTsnPipe>* ethCoreGetPipesOnVp(KNetPort& network, uint16_t virtualPortId) {
  for (KNetSegment& segment : network.segments) {
    const auto found = std::ranges::find(segment.virtualPorts, virtualPortId, &KNetVirtualPort::id);
    if (found != segment.virtualPorts.end()) return &found->pipes;
  }
  return nullptr;
}

QZstatus findVirtualPort(const PipeCall& call, uint32_t networkHandle, uint32_t ethPortHandle,
                         PipeTarget& target) {
  const QZstatus status =
      ethCoreGetDeviceHandle(networkHandle, ethPortHandle, target.virtualPortId, target.device);
  if (status != QZ_SUCCESS) {
    if (call.tracesDeviceStatus) {
      TRACE(DEVIO,
            "TSN::ERROR::%s failed to obtain deviceHandle for ethPortHandle = %u (err = %u)\n",
            call.name, ethPortHandle, status);
    } else {
      TRACE(DEVIO, "TSN::ERROR::%s failed to obtain deviceHandle for ethPortHandle = %u\n",
            call.name, ethPortHandle);
    }
    return status;
  }
  target.pipes = ethCoreGetPipesOnVp(*ethCoreGetNetworkPort(networkHandle), target.virtualPortId);
  if (target.pipes != nullptr) return QZ_SUCCESS;
  return tsnFailure(QZ_ERROR, call.name, "failed to find Pipes on VP", QZ_ERROR);
}

QZstatus findTarget(const PipeCall& call, uint32_t networkHandle, uint32_t pipeHandle,
                    PipeTarget& target) {
  constexpr QZstatus INVALID = QZ_ERR_INVALID_PORT;
  if (pipeHandle == 0) return tsnFailure(INVALID, call.name, "failed to get pipeHandle", INVALID);
  const uint32_t ethPortHandle = pipeHandle & ETH_PORT_MASK;
  if (ethPortHandle == 0) {
    return call.tracesPortHandle
               ? tsnFailure(INVALID, call.name, "invalid port handle ethPortHandle = 0", QZ_SUCCESS)
               : tsnFailure(INVALID, call.name, "portHandle not available");
  }
  target.pipeId = pipeHandle >> PIPE_ID_SHIFT;
  return findVirtualPort(call, networkHandle, ethPortHandle, target);
}

QZstatus refuseNoNetwork(const PipeCall& call) {
  return tsnFailure(QZ_ERR_INVALID_HANDLE, call.name, "invalid networkHandle");
}

QZstatus checkHandles(const PipeCall& call, uint32_t networkHandle, uint32_t pipeHandle) {
  if (networkHandle == QZ_NET_INVALID_HANDLE) return refuseNoNetwork(call);
  if (pipeHandle != QZ_NET_INVALID_HANDLE) return QZ_SUCCESS;
  return tsnFailure(QZ_ERR_INVALID_HANDLE, call.name, "wrong input arguments");
}

// For the calls whose trace gives 0 as the error of a failed request.
QZstatus traceRequestFailure(const PipeCall& call, QZstatus status) {
  if (status == QZ_SUCCESS) return status;
  return tsnFailure(status, call.name, TSN_REQUEST_FAILED, QZ_SUCCESS);
}

QZstatus ethCoreTsnPipeCreate(uint32_t networkHandle, uint32_t ethPortHandle, uint32_t* pipeHandle,
                              uint32_t* pipeSize) {
  if (networkHandle == QZ_NET_INVALID_HANDLE) return refuseNoNetwork(CREATE);
  if (ethPortHandle == 0)
    return tsnFailure(QZ_ERR_WRONG_PARAMETER, CREATE.name, "invalid ethPortHandle");
  if (pipeSize == nullptr)
    return tsnFailure(QZ_ERR_WRONG_PARAMETER, CREATE.name, "invalid pipeSize");
  if (*pipeSize > QZ_TSN_MAX_PIPE_SIZE) {
    TRACE(DEVIO, "TSN::ERROR::%s requested pipeSize is too large (max. %u)\n", CREATE.name,
          QZ_TSN_MAX_PIPE_SIZE);
    return QZ_ERR_WRONG_PARAMETER;
  }
  if (pipeHandle == nullptr) return QZ_ERR_WRONG_PARAMETER;

  PipeTarget target;
  QZstatus status = findVirtualPort(CREATE, networkHandle, ethPortHandle, target);
  if (status != QZ_SUCCESS) return status;
  if (target.pipes->size() >= QZ_TSN_MAX_PIPES_PER_PORT)
    return tsnFailure(QZ_ERR_NO_SYSTEM_RESOURCES, CREATE.name, "no free pipes left", QZ_SUCCESS);
  target.pipes->reserve(QZ_TSN_MAX_PIPES_PER_PORT);  // Once the pipe exists, nothing may fail.

  PipeCreateBlock block{{}, *pipeSize, target.virtualPortId, {}};
  status = canioIoctl(target.device, exchanging(ETH_IOCTL_NET_TSN_GET_PIPE_ID, block));
  if (status != QZ_SUCCESS) return traceRequestFailure(CREATE, status);

  const auto pipeId = static_cast<uint8_t>(block.pipe.pipeId);
  target.pipes->push_back({pipeId});
  *pipeHandle = ethCoreTsnEncodePipeHandle(pipeId, ethPortHandle);
  *pipeSize = block.pipeSize;
  TRACE(DEVIO,
        "TSN::ethCoreTsnPipeCreate [ETH_IOCTL_NET_TSN_GET_PIPE_ID] Response: pipeId(%u) | "
        "pipeHandle(0x%08X) | pipeSize(%u) (driver_handler = 0x%08X)\n",
        pipeId, *pipeHandle, *pipeSize, target.traceableDevice());
  return QZ_SUCCESS;
}

QZstatus ethCoreTsnPipeClose(uint32_t networkHandle, uint32_t pipeHandle) {
  PipeTarget target;
  QZstatus status = checkHandles(CLOSE, networkHandle, pipeHandle);
  if (status == QZ_SUCCESS) status = findTarget(CLOSE, networkHandle, pipeHandle, target);
  if (status != QZ_SUCCESS) return status;
  if (!target.isPipeOpen())
    return tsnFailure(QZ_ERR_WRONG_PARAMETER, CLOSE.name, "failed to find Pipes on VP", QZ_SUCCESS);

  status = sendIgnoringReply(target.device, ETH_IOCTL_NET_TSN_PIPE_CLOSE, target.block());
  if (status != QZ_SUCCESS) return tsnOfflineOrFailure(CLOSE.name, status);
  target.pipes->erase(target.findPipe());
  return QZ_SUCCESS;
}

QZstatus ethCoreTsnPipeFlush(uint32_t networkHandle, uint32_t pipeHandle) {
  PipeTarget target;
  QZstatus status = checkHandles(FLUSH, networkHandle, pipeHandle);
  if (status == QZ_SUCCESS) status = findTarget(FLUSH, networkHandle, pipeHandle, target);
  if (status != QZ_SUCCESS || !target.isPipeOpen()) return status;
  return traceRequestFailure(
      FLUSH, sendIgnoringReply(target.device, ETH_IOCTL_NET_TSN_PIPE_FLUSH, target.block()));
}

// Whether the pipe is open is left to the driver.
QZstatus ethCoreTsnPipeSend(uint32_t networkHandle, uint32_t pipeHandle, uint16_t userHandle,
                            const s_qz_tsn_tx_header* header, const uint8_t* data) {
  QZstatus status = checkHandles(SEND, networkHandle, pipeHandle);
  if (status != QZ_SUCCESS) return status;
  const uint16_t length = header != nullptr ? header->dataLength : 0;
  if (header == nullptr || length > QZ_TSN_MAX_DATA_LENGTH || (data == nullptr && length != 0))
    return tsnFailure(QZ_ERR_WRONG_PARAMETER, SEND.name, "wrong Tx Header arguments");
  PipeTarget target;
  status = findTarget(SEND, networkHandle, pipeHandle, target);
  if (status != QZ_SUCCESS) return status;

  PipeSendBlock block{userHandle, 0, target.pipeId, target.virtualPortId, *header, {}};
  std::copy_n(data, length, block.data);
  status = canioIoctl(target.device, exchanging(ETH_IOCTL_NET_TSN_PIPE_SEND, block));
  if (status != QZ_SUCCESS) return tsnFailure(status, SEND.name, TSN_REQUEST_FAILED, status);
  TRACE(DEVIO,
        "TSN::ethCoreTsnPipeSend [ETH_IOCTL_NET_TSN_PIPE_SEND] - pipeId(%u) | portFwHandle(0x%08X) "
        "(driver_handler = 0x%08X)\n",
        target.pipeId, target.virtualPortId, target.traceableDevice());
  return QZ_SUCCESS;
}

QZstatus ethCoreTsnPipeSetConfig(uint32_t networkHandle, uint32_t pipeHandle,
                                 const uint32_t* configuration) {
  if (networkHandle == QZ_NET_INVALID_HANDLE) return refuseNoNetwork(SET_CONFIG);
  if (configuration == nullptr)
    return tsnFailure(QZ_ERR_INVALID_HANDLE, SET_CONFIG.name, "invalid config");
  if (hasBit(pipeHandle, 31))
    return tsnFailure(QZ_ERR_WRONG_PARAMETER, SET_CONFIG.name, "wrong input arguments");
  PipeTarget target;
  const QZstatus status = findTarget(SET_CONFIG, networkHandle, pipeHandle, target);
  if (status != QZ_SUCCESS) return status;

  const PipeConfigBlock block{target.block(), {configuration[0], configuration[1]}, {}};
  return traceRequestFailure(
      SET_CONFIG, sendIgnoringReply(target.device, ETH_IOCTL_NET_TSN_PIPE_SET_CONFIG, block));
}

}  // namespace

QZstatus qzNetPipeCreate(uint32_t networkHandle, uint32_t ethPortHandle, uint32_t* pipeHandle,
                         uint32_t /*unused*/, uint32_t* pipeSize) {
  const ApiLock lock;
  return traceStatusName(
      callGuarded(ethCoreTsnPipeCreate, networkHandle, ethPortHandle, pipeHandle, pipeSize));
}

QZstatus qzNetPipeClose(uint32_t networkHandle, uint32_t pipeHandle) {
  const ApiLock lock;
  return traceStatusName(callGuarded(ethCoreTsnPipeClose, networkHandle, pipeHandle));
}

QZstatus qzNetPipeFlush(uint32_t networkHandle, uint32_t pipeHandle) {
  const ApiLock lock;
  return traceStatusName(callGuarded(ethCoreTsnPipeFlush, networkHandle, pipeHandle));
}

QZstatus qzNetPipeSend(uint32_t networkHandle, uint32_t pipeHandle, uint16_t userHandle,
                       const s_qz_tsn_tx_header* header, const uint8_t* data) {
  const ApiLock lock;
  return traceStatusName(
      callGuarded(ethCoreTsnPipeSend, networkHandle, pipeHandle, userHandle, header, data));
}

QZstatus qzNetPipeSetConfig(uint32_t networkHandle, uint32_t pipeHandle,
                            const uint32_t configuration[2]) {
  const ApiLock lock;
  return traceStatusName(
      callGuarded(ethCoreTsnPipeSetConfig, networkHandle, pipeHandle, configuration));
}

QZstatus qzNetPipeSetStatusConfig() { return QZ_ERR_NOT_IMPLEMENTED; }
