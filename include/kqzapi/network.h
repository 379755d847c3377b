/* Automotive Ethernet networks: their receive queues, virtual ports and measurement points. */
#ifndef KQZAPI_NETWORK_H
#define KQZAPI_NETWORK_H

#include "ethernet_records.h"
#include "status.h"

#endif
