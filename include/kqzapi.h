/* The interface of kqzapi64.dll: the one header that an application includes.
 *
 * Every function may be called from any thread. Unless its comment says otherwise, a function
 *  - waits for the calls of other threads, and for the requests that it sends to a driver;
 *  - answers QZ_ERR_WRONG_PARAMETER for a null pointer, the driver's own status when a request
 *    fails, and QZ_ERR_INTERNAL_ERROR when something unforeseen happens, such as lack of memory.
 */
#ifndef KQZAPI_H
#define KQZAPI_H

#include "kqzapi/a429.h"
#include "kqzapi/app_config.h"
#include "kqzapi/app_info.h"
#include "kqzapi/can.h"
#include "kqzapi/can_stress.h"
#include "kqzapi/config_blob.h"
#include "kqzapi/config_object.h"
#include "kqzapi/daio.h"
#include "kqzapi/device_services.h"
#include "kqzapi/driver.h"
#include "kqzapi/ethernet_channel.h"
#include "kqzapi/ethernet_default_config.h"
#include "kqzapi/ethernet_records.h"
#include "kqzapi/event.h"
#include "kqzapi/flexray.h"
#include "kqzapi/gnss.h"
#include "kqzapi/io.h"
#include "kqzapi/kline.h"
#include "kqzapi/lin.h"
#include "kqzapi/most.h"
#include "kqzapi/most150.h"
#include "kqzapi/network.h"
#include "kqzapi/port.h"
#include "kqzapi/ptp.h"
#include "kqzapi/remote.h"
#include "kqzapi/sent.h"
#include "kqzapi/snapshot.h"
#include "kqzapi/status.h"
#include "kqzapi/time_sync.h"
#include "kqzapi/tools.h"
#include "kqzapi/tsn.h"
#include "kqzapi/types.h"
#include "kqzapi/w11p.h"

#endif
