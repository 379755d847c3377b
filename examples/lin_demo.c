/* A LIN master asks for a frame, and a slave on a second channel responds. */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "kqzapi.h"

#define FRAME_ID 0x12

static void check(QZstatus status, const char* step) {
  if (status == QZ_SUCCESS) return;
  fprintf(stderr, "%s: %s\n", step, qzGetErrorString(status));
  exit(EXIT_FAILURE);
}

/* The mask of the nth channel that can do LIN. */
static uint64_t findLinChannel(int nth) {
  static s_qz_classic_drv_config config;
  check(qzGetDriverConfig(&config), "reading the configuration");
  for (uint32_t index = 0; index < config.channelCount; ++index) {
    if ((config.channel[index].busCapabilities & QZ_BUS_LIN) != 0 && nth-- == 0)
      return config.channel[index].channelMask;
  }
  check(QZ_ERR_HW_NOT_PRESENT, "looking for two LIN channels");
  return 0;
}

static uint32_t openNode(uint64_t channel, uint32_t busMode) {
  const s_qz_lin_channel_params params = {.busMode = busMode, .baudRate = 19200, .version = 2};
  uint64_t permission = channel;
  uint32_t port;
  check(
      qzOpenPort(&port, "lin_demo", channel, &permission, 1024, QZ_INTERFACE_VERSION_3, QZ_BUS_LIN),
      "opening a port");
  check(qzLinSetChannelParams(port, channel, &params), "setting the parameters");
  check(qzActivateChannel(port, channel, QZ_BUS_LIN, 0), "going on the bus");
  return port;
}

/* Polls, to stay plain C. A Windows program would wait for the event of qzSetNotification. */
static s_qz_lin_frame_data awaitFrame(uint32_t port) {
  const time_t start = time(NULL);
  s_qz_bus_event event;
  QZstatus status;
  do {
    uint32_t count = 1;
    status = qzReceive(port, &count, &event);
  } while (status == QZ_ERR_QUEUE_IS_EMPTY && difftime(time(NULL), start) < 20);
  check(status, "receiving");
  check(event.tag == QZ_TAG_LIN_MSG ? QZ_SUCCESS : QZ_ERROR, qzGetEventString(&event));
  return event.tagData.linFrame;
}

int main(void) {
  check(qzOpenDriver(), "opening the driver");
  const uint64_t masterChannel = findLinChannel(0);
  const uint64_t slaveChannel = findLinChannel(1);
  const uint32_t master = openNode(masterChannel, QZ_LIN_BUS_MODE_MASTER);
  const uint32_t slave = openNode(slaveChannel, QZ_LIN_BUS_MODE_SLAVE);

  const uint8_t data[] = {0xC0, 0xFF, 0xEE, 0x42};
  check(qzLinSetSlave(slave, slaveChannel, FRAME_ID, data, sizeof data, QZ_LIN_COMPUTE_ENHANCED),
        "setting the response");
  check(qzLinSendRequest(master, masterChannel, FRAME_ID), "sending the request");

  const s_qz_lin_frame_data frame = awaitFrame(master);
  printf("The master received id 0x%02X:", frame.id);
  for (int position = 0; position < frame.dlc; ++position) printf(" %02X", frame.data[position]);
  printf(", checksum %02X\n", frame.checksum);

  check(qzDeactivateChannel(slave, slaveChannel), "taking the slave off the bus");
  check(qzDeactivateChannel(master, masterChannel), "taking the master off the bus");
  check(qzClosePort(slave), "closing the slave's port");
  check(qzClosePort(master), "closing the master's port");
  check(qzCloseDriver(), "closing the driver");
  return EXIT_SUCCESS;
}
