/* Sends an Ethernet frame through a virtual port, and sees it arrive at a measurement point.
 *
 *   network_demo [network virtual-port measurement-point]
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "kqzapi.h"

static const char MESSAGE[] = "Hello from the other switch";

static int succeeded(const char* step, QZstatus status) {
  printf("%-30s %s\n", step, qzGetErrorString(status));
  return status == QZ_SUCCESS;
}

static QZstatus sendMessage(uint32_t network, uint32_t virtualPort) {
  s_qz_eth_tx_frame frame = {0};
  frame.dataLength = 64;
  memcpy(frame.data, MESSAGE, sizeof MESSAGE);
  return qzNetEthSend(network, virtualPort, 1, &frame);
}

/* The driver lays the tag data out, so the message is simply looked for. */
static int carriesMessage(const s_qz_eth_event* event) {
  const uint8_t* end = (const uint8_t*)event + event->size;
  for (const uint8_t* at = event->tagData; at + sizeof MESSAGE <= end; ++at) {
    if (memcmp(at, MESSAGE, sizeof MESSAGE) == 0) return 1;
  }
  return 0;
}

/* Polls for about two seconds. A longer-lived program waits on qzNetSetNotification's event. */
static QZstatus awaitMessage(uint32_t network) {
  const time_t deadline = time(NULL) + 2;
  while (time(NULL) <= deadline) {
    s_qz_eth_event event;
    uint32_t wordCount = 0;
    const QZstatus status = qzNetEthReceive(network, &event, &wordCount, NULL);
    if (status == QZ_ERR_QUEUE_IS_EMPTY) continue;
    if (status != QZ_SUCCESS) return status;
    if (!carriesMessage(&event)) continue;
    printf("event 0x%X of %u bytes: \"%s\"\n", (unsigned)event.tag, (unsigned)event.size, MESSAGE);
    return QZ_SUCCESS;
  }
  return QZ_ERR_QUEUE_IS_EMPTY;
}

static int exchangeFrame(uint32_t network, const char* virtualPortName, const char* portName) {
  uint32_t virtualPort;
  uint32_t measurementPoint;
  return succeeded("qzNetOpenVirtualPort",
                   qzNetOpenVirtualPort(network, virtualPortName, &virtualPort, 1)) &&
         succeeded("qzNetConnectMeasurementPoint",
                   qzNetConnectMeasurementPoint(network, portName, &measurementPoint, 2)) &&
         succeeded("qzNetActivateNetwork", qzNetActivateNetwork(network)) &&
         succeeded("qzNetEthSend", sendMessage(network, virtualPort)) &&
         succeeded("qzNetEthReceive", awaitMessage(network)) &&
         succeeded("qzNetDeactivateNetwork", qzNetDeactivateNetwork(network));
}

int main(int argc, char** argv) {
  const int named = argc == 4;
  uint32_t network;
  if (!succeeded("qzOpenDriver", qzOpenDriver()) ||
      !succeeded("qzNetEthOpenNetwork",
                 qzNetEthOpenNetwork(named ? argv[1] : "Net1", &network, "network_demo",
                                     QZ_NET_ACCESS_TYPE_0, QZ_NET_MIN_QUEUE_SIZE))) {
    return EXIT_FAILURE;
  }

  const int arrived =
      exchangeFrame(network, named ? argv[2] : "VirtualA", named ? argv[3] : "PortB1");
  qzNetCloseNetwork(network);
  qzCloseDriver();
  return arrived ? EXIT_SUCCESS : EXIT_FAILURE;
}
