/* Lists the channels, then sends a classic and an FD frame from one CAN channel to another.
 * On real devices, wire the first two CAN channels to each other. */
#include <string.h>

#include "example.h"

/* Prints the channels, and finds the masks of the first two that can do CAN. */
static void listChannels(uint64_t canChannels[2]) {
  static s_qz_classic_drv_config config;
  int found = 0;
  CHECK(qzGetDriverConfig(&config));

  printf("index  %-28s %-16s serial\n", "channel", "transceiver");
  for (uint32_t i = 0; i < config.channelCount; ++i) {
    const s_qz_classic_channel_drv_config* channel = &config.channel[i];
    if (channel->hwType == 0) continue; /* Unplugged. */
    printf("%5d  %-28s %-16s %6u\n", channel->channelIndex, channel->name, channel->transceiverName,
           channel->serialNumber);
    if (channel->connectedBusType == QZ_BUS_CAN && found < 2)
      canChannels[found++] = channel->channelMask;
  }
  require(found == 2, "This example needs two CAN channels.");
}

static uint32_t openChannel(const char* name, uint64_t channel) {
  static const s_qz_can_fd_conf timing = {{500000, 2, 6, 3}, {2000000, 2, 6, 3}, 0, 0, 0, 0};
  uint32_t port = QZ_INVALID_PORT_HANDLE;
  uint64_t initAccess = channel;
  CHECK(qzOpenPort(&port, name, channel, &initAccess, 16384, QZ_INTERFACE_VERSION_4, QZ_BUS_CAN));
  /* Without init access another application is in charge, and has chosen the bit rates. */
  if (initAccess == channel) CHECK(qzCanFdSetConfiguration(port, channel, &timing));
  CHECK(qzActivateChannel(port, channel, QZ_BUS_CAN, QZ_ACTIVATE_RESET_CLOCK));
  return port;
}

static s_qz_can_tx_event frame(uint32_t id, uint32_t flags, uint8_t dlc) {
  s_qz_can_tx_event event;
  memset(&event, 0, sizeof event);
  event.tag = QZ_CAN_EV_TAG_TX_MSG;
  event.tagData.canMsg.canId = id;
  event.tagData.canMsg.flags = flags;
  event.tagData.canMsg.dlc = dlc;
  for (uint8_t i = 0; i < 64; ++i) event.tagData.canMsg.data[i] = (uint8_t)(0x11 * (i + 1));
  return event;
}

/* One signal may stand for several events, so the queue is emptied after each. */
static void receiveFrames(uint32_t port, QZhandle notification, uint32_t count) {
  while (count > 0) {
    s_qz_can_rx_event event;
    const QZstatus status = qzCanReceive(port, &event);
    if (status == QZ_ERR_QUEUE_IS_EMPTY) {
      waitForEvent(notification);
      continue;
    }
    check(status, "qzCanReceive");
    printf("%s\n", qzCanGetEventString(&event));
    if (event.tag == QZ_CAN_EV_TAG_RX_OK) --count;
  }
}

int main(void) {
  uint64_t channels[2] = {0, 0};
  CHECK(qzOpenDriver());
  listChannels(channels);

  const uint32_t sender = openChannel("demo sender", channels[0]);
  const uint32_t receiver = openChannel("demo receiver", channels[1]);
  QZhandle notification = NULL;
  CHECK(qzSetNotification(receiver, &notification, 1));

  s_qz_can_tx_event frames[2];
  frames[0] = frame(0x123, 0, 4);
  frames[1] =
      frame(QZ_CAN_EXTENDED_ID | 0x1ABCDE, QZ_CAN_FLAG_FD | QZ_CAN_FLAG_BIT_RATE_SWITCH, 15);
  uint32_t sent = 0;
  CHECK(qzCanTransmitEx(sender, channels[0], 2, &sent, frames));
  printf("\nSent %u frames. Received:\n", sent);

  waitForEvent(notification);
  receiveFrames(receiver, notification, sent);

  CHECK(qzClosePort(receiver));
  CHECK(qzClosePort(sender));
  CHECK(qzCloseDriver());
  return EXIT_SUCCESS;
}
