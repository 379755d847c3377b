/*
 * Hands the platform's adapter listing straight to the simulated machine.
 */
#include "sim/machine/adapters.h"

uint32_t platform::listAdapters(uint32_t& bufferSize, std::vector<NetworkAdapter>& adapters) {
  return sim::listAdapters(bufferSize, adapters);
}
