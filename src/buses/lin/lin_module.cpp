#include "buses/lin/lin_module.h"

#include "buses/lin/port_hooks.h"

void LinModule::OpenLIN() {
  TRACE(LIN_BASIC, "- OpenLIN -\n");
  for (LinPortRecord& record : records_) record.checksumModels.fill(QZ_LIN_MODEL_OPEN);
}

// Takes no lock: when the process ends, its other threads have been killed with what they held.
void LinModule::CloseLIN() {
  TRACE(LIN_BASIC, "- CloseLIN -\n");
  for (uint32_t portHandle = 0; portHandle < PORT_COUNT; ++portHandle) {
    LinPortRecord& record = records_[portHandle];
    if (record.linOpen) LinCoreClosePort(portHandle);
    if (record.receiver) record.receiver->stopAtAnyCost();
    record.receiver.reset();
  }
}
