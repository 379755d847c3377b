// What every version of the configuration object has: its texts and its digests.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "config/objects/sha256.h"

// Each is a fingerprint of one kind of record. The slots between and after them stay zero.
enum class DigestSlot : uint32_t {
  localDevices = 1,
  remoteDevices = 2,
  localChannels = 3,
  remoteChannels = 4,
  segments = 6,
  networks = 7,
  virtualPorts = 8,
  measurementPoints = 9,
};

class KDriverConfigurationBase {
 public:
  KDriverConfigurationBase() = default;
  // Records point into the object.
  KDriverConfigurationBase(const KDriverConfigurationBase&) = delete;
  KDriverConfigurationBase& operator=(const KDriverConfigurationBase&) = delete;
  virtual ~KDriverConfigurationBase() = default;

  // A copy that stays where it is for as long as the object lives.
  const char* driverConfigAddString(std::string_view text);

  void driverConfigDigestUpdate(DigestSlot slot, std::span<const std::byte> bytes);
  // The slot may be fed and finished again. One that was never fed stays zero.
  void driverConfigDigestFinish(DigestSlot slot);
  const Sha256Digest& digest(DigestSlot slot) const { return digests_[static_cast<size_t>(slot)]; }

 private:
  static constexpr size_t DIGEST_SLOT_COUNT = 15;

  std::deque<std::string> strings_;
  std::array<Sha256Digest, DIGEST_SLOT_COUNT> digests_{};
  std::map<DigestSlot, Sha256Context> digestContexts_;
};
