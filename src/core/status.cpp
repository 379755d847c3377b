#include "core/status.h"

#include "core/lookup_table.h"
#include "platform/last_error.h"

namespace {

// A driver that fails a request with one of these bits puts a status into the low bits.
constexpr uint32_t DRIVER_DEFINED_BITS = 0xE0000000;
// With one of these as well, the low bits are not ours.
constexpr uint32_t FOREIGN_FACILITY_BITS = 0x0FF00000;

constexpr TableRow<uint32_t, QZstatus> WINDOWS_ERRORS[] = {
    {1, QZ_ERR_NOT_IMPLEMENTED},        {2, QZ_ERR_HW_NOT_PRESENT},
    {5, QZ_ERR_INVALID_ACCESS},         {6, QZ_ERR_INVALID_HANDLE},
    {21, QZ_ERR_PORT_IS_OFFLINE},       {23, QZ_ERR_ERROR_CRC},
    {50, QZ_ERR_NOT_SUPPORTED},         {59, QZ_ERR_UNEXP_NET_ERR},
    {71, QZ_ERR_REQ_NOT_ACCEP},         {87, QZ_ERR_WRONG_PARAMETER},
    {121, QZ_ERR_CMD_TIMEOUT},          {122, QZ_ERR_INSUFFICIENT_BUFFER},
    {124, QZ_ERR_INVALID_LEVEL},        {170, QZ_ERR_HW_NOT_READY},
    {183, STATUS_NAME_IS_TAKEN},        {193, QZ_ERR_BAD_EXE_FORMAT},
    {234, QZ_ERR_QUEUE_IS_FULL},        {317, QZ_ERR_HW_NOT_PRESENT},
    {487, QZ_ERR_INVALID_ADDRESS},      {606, QZ_ERR_NO_RESOURCES},
    {1058, QZ_ERR_HW_NOT_PRESENT},      {1104, QZ_ERR_NO_DATA_DETECTED},
    {1167, QZ_ERR_HW_NOT_PRESENT},      {1168, QZ_ERR_NOT_FOUND},
    {1359, QZ_ERR_INTERNAL_ERROR},      {1450, QZ_ERR_NO_SYSTEM_RESOURCES},
    {1784, QZ_ERR_INVALID_USER_BUFFER},
};

}  // namespace

QZstatus win32ErrorToStatus() {
  const uint32_t error = platform::lastError();
  if ((error & DRIVER_DEFINED_BITS) == 0) return lookUp(WINDOWS_ERRORS, error, QZ_ERROR);

  const auto status = static_cast<QZstatus>(error);
  if ((error & FOREIGN_FACILITY_BITS) != 0 || status == QZ_SUCCESS) return QZ_ERROR;
  return status;
}
