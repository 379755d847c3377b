// The hooks of the MOST bus type, which serves the channels of both generations.
#pragma once

#include "kqzapi/status.h"

class KCanIoPort;

QZstatus mostFinalizeHook(KCanIoPort& port);
void mostCloseHook(KCanIoPort& port);
