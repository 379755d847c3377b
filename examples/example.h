/* What the examples share: ending on a failure, and waiting for a notification event. */
#ifndef EXAMPLE_H
#define EXAMPLE_H

#include <stdio.h>
#include <stdlib.h>

#include "kqzapi.h"

/* Windows' own, declared here so that the examples need no <windows.h>. 0 means "signalled". */
unsigned long WaitForSingleObject(QZhandle handle, unsigned long milliseconds);

static inline void require(int condition, const char* complaint) {
  if (condition) return;
  fprintf(stderr, "%s\n", complaint);
  exit(EXIT_FAILURE);
}

static inline void check(QZstatus status, const char* call) {
  if (status == QZ_SUCCESS) return;
  fprintf(stderr, "%s: %s\n", call, qzGetErrorString(status));
  exit(EXIT_FAILURE);
}

#define CHECK(call) check(call, #call)

static inline void waitForEvent(QZhandle event) {
  require(WaitForSingleObject(event, 5000) == 0, "Nothing has arrived in five seconds.");
}

#endif
