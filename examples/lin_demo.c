/* A LIN master asks for a frame, and a slave on a second channel responds. */
#include "example.h"

#define FRAME_ID 0x12

/* The mask of the nth channel that can do LIN. */
static uint64_t findLinChannel(int nth) {
  static s_qz_classic_drv_config config;
  CHECK(qzGetDriverConfig(&config));
  for (uint32_t index = 0; index < config.channelCount; ++index) {
    /* The && lets nth count down on LIN channels only. With nth = 1, the first one compares 1 and
       leaves 0, and the second compares 0 and is returned. */
    if ((config.channel[index].busCapabilities & QZ_BUS_LIN) != 0 && nth-- == 0)
      return config.channel[index].channelMask;
  }
  require(0, "This example needs two LIN channels.");
  /* Not reached, since require() exits on 0; it gives the function a value on every path. */
  return 0;
}

static uint32_t openNode(uint64_t channel, uint32_t busMode) {
  const s_qz_lin_channel_params params = {.busMode = busMode, .baudRate = 19200, .version = 2};
  uint64_t initAccess = channel;
  uint32_t port = QZ_INVALID_PORT_HANDLE;
  CHECK(qzOpenPort(&port, "lin_demo", channel, &initAccess, 1024, QZ_INTERFACE_VERSION_3,
                   QZ_BUS_LIN));
  /* The mode and baud rate are set before activation, so that the node joins the bus with them in
     force. Both nodes use 19200. */
  CHECK(qzLinSetChannelParams(port, channel, &params));
  CHECK(qzActivateChannel(port, channel, QZ_BUS_LIN, 0));
  return port;
}

static s_qz_lin_frame_data awaitFrame(uint32_t port) {
  QZhandle notification = NULL;
  CHECK(qzSetNotification(port, &notification, 1));
  waitForEvent(notification);

  s_qz_bus_event event;
  uint32_t count = 1;
  CHECK(qzReceive(port, &count, &event));
  /* Only one event is read, so anything but a LIN message coming first ends the program with that
     event's text. */
  require(event.tag == QZ_TAG_LIN_MSG, qzGetEventString(&event));
  return event.tagData.linFrame;
}

int main(void) {
  CHECK(qzOpenDriver());
  const uint64_t masterChannel = findLinChannel(0);
  const uint64_t slaveChannel = findLinChannel(1);
  const uint32_t master = openNode(masterChannel, QZ_LIN_BUS_MODE_MASTER);
  const uint32_t slave = openNode(slaveChannel, QZ_LIN_BUS_MODE_SLAVE);

  const uint8_t data[] = {0xC0, 0xFF, 0xEE, 0x42};
  /* The response must be in place before the master's request, or the slave would have nothing to
     answer with. */
  CHECK(qzLinSetSlave(slave, slaveChannel, FRAME_ID, data, sizeof data, QZ_LIN_COMPUTE_ENHANCED));
  CHECK(qzLinSendRequest(master, masterChannel, FRAME_ID));

  const s_qz_lin_frame_data frame = awaitFrame(master);
  printf("The master received id 0x%02X:", frame.id);
  for (int position = 0; position < frame.dlc; ++position) printf(" %02X", frame.data[position]);
  printf(", checksum %02X\n", frame.checksum);

  CHECK(qzDeactivateChannel(slave, slaveChannel));
  CHECK(qzDeactivateChannel(master, masterChannel));
  CHECK(qzClosePort(slave));
  CHECK(qzClosePort(master));
  CHECK(qzCloseDriver());
  return EXIT_SUCCESS;
}
