/* Opens the driver, which finds the devices, and closes it again. */
#include <stdio.h>
#include <stdlib.h>

#include "kqzapi.h"

int main(void) {
  const QZstatus status = qzOpenDriver();
  printf("qzOpenDriver: %s\n", qzGetErrorString(status));
  if (status != QZ_SUCCESS) return EXIT_FAILURE;

  qzCloseDriver();
  return EXIT_SUCCESS;
}
