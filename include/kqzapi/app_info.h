/* Which applications hold which channels. */
#ifndef KQZAPI_APP_INFO_H
#define KQZAPI_APP_INFO_H

#include "types.h"

/* One channel that an application holds. */
typedef struct s_canio_app_channel {
  uint32_t identity[3]; /* The driver's three words that tell channels apart. */
  uint32_t details[2];
  uint32_t reserved;
  struct s_canio_app_channel* next;
} s_canio_app_channel;
QZ_ASSERT_SIZE(s_canio_app_channel, 32);

typedef struct s_canio_app_info {
  char name[72]; /* At most 64 characters. */
  s_canio_app_channel* firstChannel;
  s_canio_app_channel* lastChannel;
  struct s_canio_app_info* next;
} s_canio_app_info;
QZ_ASSERT_SIZE(s_canio_app_info, 96);

QZ_BEGIN_DECLARATIONS

/* Asks the drivers which applications hold channels. Null when there are none, or on failure. The
 * list belongs to the caller, who hands it to qzDeleteAppInfoList. */
s_canio_app_info* qzBuildAppInfoList(void);

/* Frees a list from qzBuildAppInfoList. Null is allowed. */
void qzDeleteAppInfoList(s_canio_app_info* list);

QZ_END_DECLARATIONS

#endif
