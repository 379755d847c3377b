// Building a port: opening its channels, and joining their queues into one.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "ports/channel_port/can_io_port.h"

class KCanIoPort::KCanIoPortNormalAccess {
 public:
  KCanIoPortNormalAccess(KCanIoPort& port, const PortOpenParameters& parameters);

  QZstatus addChannel(uint32_t index, bool wantInitAccess, uint32_t& granted, uint32_t bus);
  // Sets the receive queue up, and tells the devices the application's name.
  QZstatus realise();

 private:
  QZstatus admitVersion(uint32_t index, const s_canio_channel& record, uint32_t bus);
  void narrowReceiveModes(const s_canio_channel& record, uint32_t bus);
  QZstatus introduce(uint32_t index, const PortChannel& channel, uint32_t bus);

  QZstatus joinQueue(platform::Handle device, uint32_t mode);
  QZstatus mapQueue();
  bool sendUserName(const std::string& name, bool stopAtRefusal);
  void registerUserName();

  KCanIoPort& port_;
  std::string userName_;
  uint32_t requestedVersion_;
  uint32_t buildingVersion_;  // What all channels so far support. Below 3, the port cannot be used.
  uint32_t channelCount_ = 0;
  std::optional<std::pair<uint32_t, uint32_t>> firstDevice_;  // Hardware type and index.
  TimerChoice timerChoice_;
};
