// The LIN state of a channel. It lives in the channel's record, so it outlasts the ports.
#pragma once

#include <atomic>
#include <cstdint>

// A flag that one thread may set while another reads it, or copies the record around it.
class SharedFlag {
 public:
  SharedFlag() = default;
  SharedFlag(const SharedFlag& other) : value_(other.get()) {}
  SharedFlag& operator=(const SharedFlag& other) {
    value_ = other.get();
    return *this;
  }

  bool get() const { return value_; }
  void set() { value_ = true; }

 private:
  std::atomic<bool> value_{false};
};

enum class LinState : uint32_t { reset = 0, offline = 1, ready = 2, measurement = 3, stopped = 4 };

// Under the API lock, except for `highSpeedCapable`, which a port's receive thread sets.
struct LinChannelContext {
  LinState state = LinState::reset;
  uint32_t busMode = 0;
  SharedFlag highSpeedCapable;
  uint32_t firmwareBaudBase = 0;
  uint32_t hiResTxBaudRateBase = 0;
  bool trxHighSpeedOn = false;
  bool highSpeedRequested = false;
};
