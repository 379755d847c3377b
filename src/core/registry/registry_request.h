// The library never changes the registry itself: it asks a driver, which has the rights to.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/critical_section.h"
#include "platform/handle.h"

enum class RegistryOperation : uint32_t {
  deleteValue = 3,
  keyExists = 5,
  subKeyName = 6,
  deleteKey = 7,
  writeDword = 0x101,
  readDword = 0x102,
  writeText = 0x401,
  readBytes = 0x402,
  writeWideText = 0x501,
  readWideText = 0x502,
};

struct s_canio_registry_request {
  uint32_t status;   // The driver's result, 0 for success.
  uint32_t command;  // The root's class and the operation.
  char valueName[255];
  char keyPath[769];
  union {
    char text[512];
    uint32_t word;
    struct {
      uint16_t length;
      uint16_t units[255];
    } wide;
  } value;

  // Of a reply to `readBytes`. The driver puts it into the middle of the key path.
  uint32_t bytesRead() const;
};
static_assert(sizeof(s_canio_registry_request) == 1544 &&
              offsetof(s_canio_registry_request, value) == 1032);

// Answers whether the device replied. The request is unchanged when it did not.
bool sendRegistryRequest(platform::Handle device, s_canio_registry_request& request);

// The devices that carry registry requests out. Safe to use from any thread.
class KCanioRegistryDeviceList {
 public:
  // Offers the request to one device after the other, until one replies.
  bool send(s_canio_registry_request& request);

 private:
  struct Device {
    explicit Device(std::string link) : name(std::move(link)) {}

    std::string name;
    std::atomic<bool> enabled{true};  // Until it has opened and then refused a request.
  };

  void canio_init_registry_device_list();

  platform::CriticalSection lock_;  // For the one build. After it, only `enabled` changes.
  std::deque<Device> devices_;
};
