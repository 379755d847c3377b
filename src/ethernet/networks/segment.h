// A segment in use: its device, and what the application has made on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ethernet/networks/network_model.h"
#include "kqzapi/status.h"
#include "platform/handle.h"

struct KNetTsnPipe {
  uint32_t pipeId;
};

struct KNetVirtualPortRuntime : KNetVirtualPort {
  std::vector<KNetTsnPipe> pipes;
};

struct KNetSegment : KNetSegmentIdentity {
  explicit KNetSegment(const KNetSegmentConfig& config);

  platform::UniqueHandle device;
  std::vector<KNetVirtualPortRuntime> virtualPorts;
  std::vector<KNetMeasurementPoint> measurementPoints;
  std::string openedVirtualPort;  // A segment's device serves one virtual port only.
};

// Answers QZ_ERROR for every failure.
QZstatus ethCoreOpenSegmentDevice(KNetSegment& segment);
inline void ethCoreCloseSegmentDevice(KNetSegment& segment) { segment.device.reset(); }

// Ask the segment's open device which clocks stamp the port's events.
QZstatus ethCoreNetGetVpClockUUid(const KNetSegment& segment, KNetVirtualPort& virtualPort);
QZstatus ethCoreNetGetMpClockUUid(const KNetSegment& segment, KNetMeasurementPoint& port);
