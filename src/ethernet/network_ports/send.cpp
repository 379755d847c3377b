// Sending frames through virtual ports and measurement points, one at a time or in batches.
#include <algorithm>
#include <array>
#include <cstring>

#include "core/export_frame.h"
#include "core/io/device_request.h"
#include "ethernet/export_trace.h"
#include "ethernet/network_ports/driver_status.h"
#include "ethernet/network_ports/eth_port_handle.h"
#include "ethernet/transmit_frame.h"
#include "kqzapi/network.h"

namespace {

constexpr uint32_t ETH_IOCTL_NET_SEND_BY_COPY = 0xD00020B4;
constexpr uint32_t ETH_IOCTL_NET_SEND_BY_REFERENCE = 0xD00020B7;

// The driver follows `frame` during the request.
struct s_eth_send_descriptor {
  const s_qz_eth_tx_frame* frame;
  uint16_t portId;
  uint16_t word10;
  uint32_t userHandle;
};
static_assert(sizeof(s_eth_send_descriptor) == 16);

struct [[gnu::packed]] SendByCopyBlock {
  uint32_t userHandle;
  uint32_t word4;
  uint16_t portId;
  std::byte frame[sizeof(s_qz_eth_tx_frame)];
};
static_assert(sizeof(SendByCopyBlock) == 1650);

bool isSendable(const s_qz_eth_tx_frame* frame) {
  return frame != nullptr && hasValidHeader(*frame) &&
         frame->dataLength >= QZ_NET_MIN_DATA_LENGTH && frame->dataLength <= QZ_ETH_MAX_DATA_LENGTH;
}

bool sendsByReference(const KNetSegment& segment) {
  return (segment.flags & SEND_BY_REFERENCE) != 0;
}

QZstatus sendByCopy(const KNetSegment& segment, const s_eth_send_descriptor& descriptor) {
  SendByCopyBlock block{descriptor.userHandle, 0, descriptor.portId, {}};
  // Bounded once more: the length is in the application's memory, and may have changed.
  std::memcpy(block.frame, descriptor.frame,
              std::min(usedSizeOf(*descriptor.frame), sizeof block.frame));
  return canioIoctl(segment.device.get(), exchanging(ETH_IOCTL_NET_SEND_BY_COPY, block));
}

QZstatus ethCoreNetSend(uint32_t networkHandle, uint32_t ethPortHandle, uint16_t userHandle,
                        const s_qz_eth_tx_frame* frame) {
  if (networkHandle == QZ_NET_INVALID_HANDLE) return QZ_ERR_INVALID_HANDLE;
  if (frame == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const KNetPort* network = ethCoreGetNetworkPort(networkHandle);
  if (network == nullptr) return QZ_ERR_INVALID_HANDLE;
  const std::optional<EthPort> port = findEthPort(*network, ethPortHandle);
  if (!port) return QZ_ERR_INVALID_PORT;
  if (!isSendable(frame)) return QZ_ERR_WRONG_PARAMETER;

  const KNetSegment& segment = *port->segment;
  const s_eth_send_descriptor descriptor{frame, port->id, 0, userHandle};
  return deniedMeansOffline(
      sendsByReference(segment)
          ? sendIgnoringReply(segment.device.get(), ETH_IOCTL_NET_SEND_BY_REFERENCE, descriptor)
          : sendByCopy(segment, descriptor));
}

// Gathers consecutive frames for one segment, so that its driver can take them in one request.
class KNetSendBatch {
 public:
  // Sends what has been gathered first when the entry does not go with it, or is not valid.
  QZstatus add(const s_net_send_entry& entry);
  // QZ_ERR_QUEUE_IS_FULL when the driver has taken fewer frames than it was offered.
  QZstatus flush();

  uint32_t framesSent() const { return framesSent_; }

 private:
  QZstatus tryToAdd(const s_net_send_entry& entry);
  QZstatus sendAllByReference(size_t& taken) const;
  QZstatus sendAllByCopy(size_t& taken) const;

  std::array<s_eth_send_descriptor, 64> descriptors_;
  size_t count_ = 0;
  const KNetSegment* segment_ = nullptr;
  uint32_t framesSent_ = 0;
};

QZstatus KNetSendBatch::add(const s_net_send_entry& entry) {
  if (tryToAdd(entry) == QZ_SUCCESS) return QZ_SUCCESS;
  const QZstatus status = flush();
  return status == QZ_SUCCESS ? tryToAdd(entry) : status;
}

QZstatus KNetSendBatch::tryToAdd(const s_net_send_entry& entry) {
  if (count_ == descriptors_.size()) return QZ_ERR_QUEUE_IS_FULL;
  const KNetPort* network = ethCoreGetPort(entry.networkHandle);
  // Until its queue is finalized, a network is half open at best.
  if (network == nullptr || network->type == NetPortType::addedNetwork)
    return QZ_ERR_INVALID_HANDLE;
  const std::optional<EthPort> port = findEthPort(*network, entry.ethPortHandle);
  if (!port) return QZ_ERR_INVALID_PORT;
  if (!isSendable(entry.frame)) return QZ_ERR_WRONG_PARAMETER;
  if (count_ != 0 && port->segment != segment_) return QZ_ERROR;

  segment_ = port->segment;
  descriptors_[count_++] = {entry.frame, port->id, 0, entry.userHandle};
  return QZ_SUCCESS;
}

QZstatus KNetSendBatch::flush() {
  if (count_ == 0) return QZ_SUCCESS;
  size_t taken = 0;
  const QZstatus status =
      sendsByReference(*segment_) ? sendAllByReference(taken) : sendAllByCopy(taken);
  if (status != QZ_SUCCESS) return deniedMeansOffline(status);
  framesSent_ += static_cast<uint32_t>(taken);
  return taken < std::exchange(count_, 0) ? QZ_ERR_QUEUE_IS_FULL : QZ_SUCCESS;
}

QZstatus KNetSendBatch::sendAllByReference(size_t& taken) const {
  const auto offered = std::as_bytes(std::span(descriptors_).first(count_));
  uint32_t bytesTaken = 0;
  const QZstatus status =
      canioIoctl(segment_->device.get(), {ETH_IOCTL_NET_SEND_BY_REFERENCE, offered}, &bytesTaken);
  taken = std::min(bytesTaken / sizeof(s_eth_send_descriptor), count_);
  return status;
}

QZstatus KNetSendBatch::sendAllByCopy(size_t& taken) const {
  for (taken = 0; taken < count_; ++taken) {
    const QZstatus status = sendByCopy(*segment_, descriptors_[taken]);
    if (status != QZ_SUCCESS) return taken == 0 ? status : QZ_SUCCESS;
  }
  return QZ_SUCCESS;
}

QZstatus ethCoreNetSendMultiple(const s_net_send_entry* entries, uint32_t* count) {
  if (count == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const uint32_t offered = std::exchange(*count, 0);
  if (offered == 0 || entries == nullptr) return QZ_ERR_WRONG_PARAMETER;

  KNetSendBatch batch;
  QZstatus status = QZ_SUCCESS;
  for (uint32_t index = 0; index < offered && status == QZ_SUCCESS; ++index)
    status = batch.add(entries[index]);
  if (status == QZ_SUCCESS) status = batch.flush();

  // A failure after the first frame shows in the count alone.
  *count = batch.framesSent();
  return *count != 0 ? QZ_SUCCESS : status;
}

}  // namespace

QZstatus qzNetEthSend(uint32_t networkHandle, uint32_t ethPortHandle, uint16_t userHandle,
                      const s_qz_eth_tx_frame* frame) {
  const ApiLock lock;
  const QZstatus status =
      callGuarded(ethCoreNetSend, networkHandle, ethPortHandle, userHandle, frame);
  return traceResult("qzNetEthSend: ethCoreNetSend", status);
}

QZstatus qzNetEthSendMultiple(const s_net_send_entry* entries, uint32_t* count) {
  const ApiLock lock;
  const QZstatus status = callGuarded(ethCoreNetSendMultiple, entries, count);
  return traceResult("qzNetEthSendMultiple: ethCoreNetSendMultiple", status);
}
