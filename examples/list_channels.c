/* The smallest useful program: it lists the channels. */
#include <stdio.h>

#include "kqzapi.h"

int main(void) {
  static s_qz_classic_drv_config config;
  QZstatus status = qzOpenDriver();
  if (status == QZ_SUCCESS) status = qzGetDriverConfig(&config);
  printf("%s, %u channels\n", qzGetErrorString(status), config.channelCount);
  for (uint32_t i = 0; i < config.channelCount; ++i) printf("%2u %s\n", i, config.channel[i].name);
  return status;
}
