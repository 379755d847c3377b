// The simulator, as a test sees it. docs/simulator.md is the guide.
#pragma once

#include "sim/bytes.h"
#include "sim/drivers/can_bus.h"
#include "sim/drivers/device.h"
#include "sim/drivers/information_device.h"
#include "sim/drivers/receive_queue.h"
#include "sim/drivers/status_ports.h"
#include "sim/machine/clock.h"
#include "sim/machine/device_tree.h"
#include "sim/machine/handles.h"
#include "sim/machine/machine.h"
#include "sim/machine/record.h"
#include "sim/machine/registry.h"
#include "sim/machine/script.h"
