/* K-Line: ports of QZ_BUS_KLINE. Received bytes and events are read with qzReceive.
 *
 * Every call sends one request to each selected channel (see port.h). A selector that the port
 * refuses gives QZ_ERR_INVALID_CHANNEL_MASK. The records go to the device as they are.
 */
#ifndef KQZAPI_KLINE_H
#define KQZAPI_KLINE_H

#include "port.h"

/* The most bytes of a message, and of the pattern of a fast initialisation. */
#define QZ_KLINE_MAX_LENGTH 300u

typedef struct s_qz_kline_uart_params {
  uint32_t opaque[3];
} s_qz_kline_uart_params;
QZ_ASSERT_SIZE(s_qz_kline_uart_params, 12);

typedef struct s_qz_kline_5bd_tester {
  uint32_t opaque[13];
} s_qz_kline_5bd_tester;
QZ_ASSERT_SIZE(s_qz_kline_5bd_tester, 52);

typedef struct s_qz_kline_5bd_ecu {
  uint32_t opaque[14];
} s_qz_kline_5bd_ecu;
QZ_ASSERT_SIZE(s_qz_kline_5bd_ecu, 56);

typedef struct s_qz_kline_tester_timing {
  uint32_t opaque[3];
} s_qz_kline_tester_timing;
QZ_ASSERT_SIZE(s_qz_kline_tester_timing, 12);

typedef struct s_qz_kline_ecu_timing {
  uint32_t opaque[7];
} s_qz_kline_ecu_timing;
QZ_ASSERT_SIZE(s_qz_kline_ecu_timing, 28);

QZ_BEGIN_DECLARATIONS

/* Each sets one property of the line. */
QZstatus qzKlineSetUartParams(uint32_t portHandle, uint64_t selector,
                              const s_qz_kline_uart_params* params);
QZstatus qzKlineSetBaudrate(uint32_t portHandle, uint64_t selector, uint32_t baudrate);
QZstatus qzKlineSwitchHighspeedMode(uint32_t portHandle, uint64_t selector, uint32_t mode);
QZstatus qzKlineSwitchTesterResistor(uint32_t portHandle, uint64_t selector, uint32_t state);

/* Set the timing of the communication, as the tester or as the ECU. */
QZstatus qzKlineSetCommunicationTimingTester(uint32_t portHandle, uint64_t selector,
                                             const s_qz_kline_tester_timing* timing);
QZstatus qzKlineSetCommunicationTimingEcu(uint32_t portHandle, uint64_t selector,
                                          const s_qz_kline_ecu_timing* timing);

/* The 5-baud initialisation, as the tester or as the ECU. */
QZstatus qzKlineInit5BdTester(uint32_t portHandle, uint64_t selector,
                              const s_qz_kline_5bd_tester* params);
QZstatus qzKlineInit5BdEcu(uint32_t portHandle, uint64_t selector,
                           const s_qz_kline_5bd_ecu* params);

/* The fast initialisation as the tester. QZ_ERR_WRONG_PARAMETER for a pattern that is empty or too
 * long. */
QZstatus qzKlineFastInitTester(uint32_t portHandle, uint64_t selector, uint32_t length,
                               const uint8_t* pattern, const uint32_t timing[2]);

/* Sends `length` bytes, which may be none. QZ_ERR_WRONG_PARAMETER for too many. */
QZstatus qzKlineTransmit(uint32_t portHandle, uint64_t selector, uint32_t length,
                         const uint8_t* data);

QZ_END_DECLARATIONS

#endif
