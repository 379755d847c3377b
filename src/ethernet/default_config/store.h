// The working copies of the devices' default configurations. Under the API lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

struct EthDefaultConfigSlot {
  enum class State { empty, loaded, started };

  uint32_t capacity = 0;
  State state = State::empty;
  bool dirty = false;
  std::vector<std::byte> records{};
};

// By channel index.
using EthDefaultConfigTable = std::map<uint32_t, EthDefaultConfigSlot>;

// Drops every working copy, without writing it.
void ethDefaultConfigInit();
