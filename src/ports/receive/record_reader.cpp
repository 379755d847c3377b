#include "ports/receive/record_reader.h"

#include "core/trace.h"

QZstatus ethCoreReceive(uint32_t portHandle, std::span<std::byte> record) {
  c_fifo* fifo = nullptr;
  if (const QZstatus status = findWaitingRecords(portHandle, FifoKinds::from4, fifo);
      status != QZ_SUCCESS)
    return status;
  return c_fifo_read_record(*fifo, record) == FifoResult::ok ? QZ_SUCCESS : QZ_ERROR;
}

QZstatus receiveRecord(const char* readerName, uint32_t portHandle, std::span<std::byte> record) {
  if (!ioPortIsReady(portHandle)) return QZ_ERR_INVALID_PORT;
  c_fifo* fifo = nullptr;
  if (const QZstatus status = findWaitingRecords(portHandle, FifoKinds::exactly4, fifo);
      status != QZ_SUCCESS)
    return status;

  const FifoResult result = c_fifo_read_record(*fifo, record);
  if (result == FifoResult::notEnoughData) {
    debugPrint("%s:c_fifo_read:ERR_FIFO_NOT_ENOUGH_DATA - queue async flushed??\n", readerName);
  }
  return receiveStatusOf(result);
}
