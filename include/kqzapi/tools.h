/* Starting the configuration tools. */
#ifndef KQZAPI_TOOLS_H
#define KQZAPI_TOOLS_H

#include "status.h"

#define QZ_WAIT_FOREVER 0xFFFFFFFFu

QZ_BEGIN_DECLARATIONS

/* Both start a tool with `callSign`, which may be null, as its arguments, and wait up to `timeout`
 * milliseconds for it to end. Other threads can use the library meanwhile. QZ_ERROR when the tool
 * does not start, QZ_ERR_WRONG_PARAMETER when the command line is too long. */

/* The tool for the hardware. Unless the timeout is 0, the answer is QZ_PENDING when the tool is
 * still running, and QZ_ERR_WRONG_COMMAND when it has ended with an error. */
QZstatus qzPopupHwConfig(const char* callSign, uint32_t timeout);

/* The tool for loggers; how it ends is not reported. QZ_ERR_NOT_IMPLEMENTED when it is not
 * installed. Its whole command line has at most 1023 characters. */
QZstatus qzPopupLogHwConfig(const char* callSign, uint32_t timeout);

QZ_END_DECLARATIONS

#endif
