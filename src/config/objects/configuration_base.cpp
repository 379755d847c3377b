/*
 * Keeps texts at fixed addresses and runs one SHA-256 computation per slot, fed piece by piece and
 * then finished into the digest array.
 */
#include "config/objects/configuration_base.h"

const char* KDriverConfigurationBase::driverConfigAddString(std::string_view text) {
  // A deque does not move its elements when it grows at the end, so pointers given out earlier
  // stay valid.
  return strings_.emplace_back(text).c_str();
}

void KDriverConfigurationBase::driverConfigDigestUpdate(DigestSlot slot,
                                                        std::span<const std::byte> bytes) {
  // Only the first feed of a slot starts a context.
  const auto [entry, isNew] = digestContexts_.try_emplace(slot);
  Sha256Context& context = entry->second;
  if (isNew) {
    sha256_init(context);
    sha256_starts(context, false);
  }
  sha256_update(context, bytes);
}

void KDriverConfigurationBase::driverConfigDigestFinish(DigestSlot slot) {
  if (const auto entry = digestContexts_.find(slot); entry != digestContexts_.end())
    sha256_finish(entry->second, digests_[static_cast<size_t>(slot)]);
}
