/* Sends an Ethernet frame through a virtual port, and sees it arrive at a measurement point.
 *
 *   network_demo [network virtual-port measurement-point]
 */
#include <string.h>

#include "example.h"

/* As an array and not a pointer, this makes `sizeof MESSAGE` 28: the 27 characters and the
   terminating zero, which is sent and compared as well. */
static const char MESSAGE[] = "Hello from the other switch";

/* The driver lays the tag data out, so the message is simply looked for. */
static int carriesMessage(const s_qz_eth_event* event) {
  const uint8_t* end = (const uint8_t*)event + event->size;
  /* `event->size` counts from the start of the event, so the last position tried is the one where
     all 28 bytes still end within it. */
  for (const uint8_t* at = event->tagData; at + sizeof MESSAGE <= end; ++at) {
    if (memcmp(at, MESSAGE, sizeof MESSAGE) == 0) return 1;
  }
  return 0;
}

static void awaitMessage(uint32_t network, QZhandle notification) {
  s_qz_eth_event event;
  QZstatus status;
  do {
    uint32_t wordCount = 0;
    status = qzNetEthReceive(network, &event, &wordCount, NULL);
    /* Waiting only on an empty queue means that events already queued are taken first, whether or
       not they carry the message. */
    if (status == QZ_ERR_QUEUE_IS_EMPTY) {
      waitForEvent(notification);
    } else {
      check(status, "qzNetEthReceive");
    }
  } while (status != QZ_SUCCESS || !carriesMessage(&event));
  printf("Event 0x%X of %u bytes: \"%s\"\n", event.tag, event.size, MESSAGE);
}

int main(int argc, char** argv) {
  /* The names are used only if all three are given; with any other number of arguments the
     defaults apply to all. */
  const int named = argc == 4;
  uint32_t network;
  uint32_t virtualPort;
  uint32_t measurementPoint;
  QZhandle notification = NULL;
  CHECK(qzOpenDriver());
  CHECK(qzNetEthOpenNetwork(named ? argv[1] : "Net1", &network, "network_demo",
                            QZ_NET_ACCESS_TYPE_0, QZ_NET_MIN_QUEUE_SIZE));
  CHECK(qzNetOpenVirtualPort(network, named ? argv[2] : "VirtualA", &virtualPort, 1));
  CHECK(qzNetConnectMeasurementPoint(network, named ? argv[3] : "PortB1", &measurementPoint, 2));
  CHECK(qzNetSetNotification(network, &notification, 1));
  CHECK(qzNetActivateNetwork(network));

  s_qz_eth_tx_frame frame = {0};
  /* The message fills 28 of the 64 bytes; the rest stay zero from the initialiser. */
  frame.dataLength = 64;
  memcpy(frame.data, MESSAGE, sizeof MESSAGE);
  CHECK(qzNetEthSend(network, virtualPort, 1, &frame));
  awaitMessage(network, notification);

  CHECK(qzNetDeactivateNetwork(network));
  CHECK(qzNetCloseNetwork(network));
  CHECK(qzCloseDriver());
  return EXIT_SUCCESS;
}
