// The part of a channel's bus parameters that the snapshots have room for.
#pragma once

#include <cstring>

#include "config/reported_values.h"
#include "kqzapi/snapshot.h"

inline s_qz_snapshot_bus_params snapshotBusParams(const s_canio_channel& channel) {
  const BusParams all = busParamsWithOutputMode(channel);
  s_qz_snapshot_bus_params head;
  std::memcpy(&head, &all, sizeof head);
  return head;
}
